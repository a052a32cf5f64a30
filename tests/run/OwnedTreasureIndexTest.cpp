/*
 * Checks that the answers of TreasuresOfKind match the owned list and the installed catalogue as
 * they stand at the moment of the question. Two helpers turn both views into plain lists: Indexed
 * follows the positions the index hands out, Walked goes through HaveTreasures itself. The
 * table-driven test asks once so that an index exists, changes the run or the catalogue, then asks
 * again and compares the answer with a written list and with the walk. A second test covers
 * questions that have no entries to give.
 */
#include "run/OwnedTreasureIndex.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "run/StageGameData.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestSpinEvents.h"

namespace {

// The treasures the run's index gives for the kind, in its order.
std::vector<Treasure> Indexed(const StageGameData& run, TreasureSpinEvent kind) {
    // An entry holds a position in HaveTreasures, not the treasure itself, so it is usable only
    // while the list stays as it was when the index answered.
    std::vector<Treasure> treasures;
    for (const OwnedTreasureIndex::Entry& entry : run.TreasuresOfKind(kind)) {
        treasures.push_back(run.HaveTreasures[entry.position]->treasure);
        // Compares effect pointers, so an entry that kept the effect of a replaced record fails
        // here even if its position is still right. The check does not stop the helper, and the
        // list is returned either way.
        EXPECT_EQ(entry.effect, run.HaveTreasures[entry.position]->GetSpinEvent());
    }
    return treasures;
}

// The same answer from a walk of the live list, as the hooks made it before there was an index.
std::vector<Treasure> Walked(const StageGameData& run, TreasureSpinEvent kind) {
    std::vector<Treasure> treasures;
    for (const std::shared_ptr<StageTreasureData>& owned : run.HaveTreasures) {
        const TreasureSpinEventBase* effect = owned->GetSpinEvent();
        // An owned treasure can lack a record or an effect, which gives null here, so the null
        // test must come before the kind is asked.
        if (effect && effect->CheckSameSpinEvent(kind)) treasures.push_back(owned->treasure);
    }
    return treasures;
}

}  // namespace

// The index is built by the first question; each case then changes the run or the catalogue the
// way some caller does, without telling the index, and the next answer must be the live one.
TEST(OwnedTreasureIndexTest, EveryChangeOfTheOwnedListOrTheCatalogueIsSeenByTheNextQuestion) {
    using Change = std::function<void(StageGameData&, TestContent&)>;
    // The starting list is Bandits, Fairy_Shoes, Xenaris, at positions 0, 1 and 2. spinGold is the
    // expected Spin_Gold answer after the change, in the order of the owned list.
    const struct {
        std::string what;
        Change change;
        std::vector<Treasure> spinGold;
    } cases[] = {
        {"acquired",
         [](StageGameData& run, TestContent&) {
             run.AddHaveTreasure(std::make_shared<StageTreasureData>(Treasure::Lucky_Coin));
         },
         {Treasure::Bandits, Treasure::Xenaris, Treasure::Lucky_Coin}},
        {"destroyed",
         [](StageGameData& run, TestContent&) { run.RemoveHaveTreasure(*run.HaveTreasures[0]); },
         {Treasure::Xenaris}},
        {"pushed straight into the list",
         [](StageGameData& run, TestContent&) {
             // Goes round AddHaveTreasure, so nothing done inside that method can be relied on to
             // notice the new entry.
             run.HaveTreasures.push_back(std::make_shared<StageTreasureData>(Treasure::Lucky_Coin));
         },
         {Treasure::Bandits, Treasure::Xenaris, Treasure::Lucky_Coin}},
        {"list emptied and refilled to the same length in the same storage",
         [](StageGameData& run, TestContent&) {
             // clear keeps the capacity, and three treasures go back in, so neither the length nor
             // the storage address tells the two lists apart. Entries left from before would point
             // at positions 0 and 2, now Fairy_Shoes and Guard_Head, while the right answer is
             // Lucky_Coin at position 1.
             run.HaveTreasures.clear();
             run.HaveTreasures.push_back(std::make_shared<StageTreasureData>(Treasure::Fairy_Shoes));
             run.HaveTreasures.push_back(std::make_shared<StageTreasureData>(Treasure::Lucky_Coin));
             run.HaveTreasures.push_back(std::make_shared<StageTreasureData>(Treasure::Guard_Head));
         },
         {Treasure::Lucky_Coin}},
        {"an owned instance made another treasure",
         [](StageGameData& run, TestContent&) { run.HaveTreasures[0]->treasure = Treasure::Guard_Head; },
         {Treasure::Xenaris}},
        {"a record's effect replaced in place",
         [](StageGameData&, TestContent& content) {
             // The owned list is untouched here; only the effect behind Bandits changes. It has to
             // leave the Spin_Gold answer and turn up under Turn_Remove, which the comparison with
             // the walk checks.
             content.Get().Treasures.TreasureDatas[Treasure::Bandits].SpinEvent =
                 TreasureEffectOfKind(TreasureSpinEvent::Turn_Remove);
         },
         {Treasure::Xenaris}},
        {"a record added for an owned treasure that had none",
         [](StageGameData&, TestContent& content) {
             // Fairy_Shoes was owned all along at position 1, so it appears between the other two
             // and not at the end.
             content.AddTreasure(Treasure::Fairy_Shoes).SpinEvent =
                 TreasureEffectOfKind(TreasureSpinEvent::Spin_Gold);
         },
         {Treasure::Bandits, Treasure::Fairy_Shoes, Treasure::Xenaris}},
        {"another catalogue installed",
         [](StageGameData&, TestContent&) {
             // The new catalogue knows only Xenaris. Bandits is still owned but has no effect any
             // more, so it drops out.
             auto other = std::make_shared<GameContent>();
             other->Treasures.TreasureDatas[Treasure::Xenaris].SpinEvent =
                 TreasureEffectOfKind(TreasureSpinEvent::Spin_Gold);
             GameContent::Install(other);
         },
         {Treasure::Xenaris}},
    };
    // A fresh catalogue and run for each case keep one change from showing in the next.
    for (const auto& c : cases) {
        TestContent content;
        content.AddTreasure(Treasure::Bandits).SpinEvent = TreasureEffectOfKind(TreasureSpinEvent::Spin_Gold);
        content.AddTreasure(Treasure::Xenaris).SpinEvent = TreasureEffectOfKind(TreasureSpinEvent::Spin_Gold);
        // A second kind among the records gives changed treasures somewhere else to go, and gives
        // the Turn_Remove comparison below something to find.
        content.AddTreasure(Treasure::Guard_Head).SpinEvent =
            TreasureEffectOfKind(TreasureSpinEvent::Turn_Remove);
        content.AddTreasure(Treasure::Lucky_Coin).SpinEvent =
            TreasureEffectOfKind(TreasureSpinEvent::Spin_Gold);
        StageGameData run;
        run.AddHaveTreasure(std::make_shared<StageTreasureData>(Treasure::Bandits));
        run.AddHaveTreasure(std::make_shared<StageTreasureData>(Treasure::Fairy_Shoes));  // no record
        run.AddHaveTreasure(std::make_shared<StageTreasureData>(Treasure::Xenaris));
        // Must come before the first question: a later reallocation would move the storage and
        // give the change away in the cases meant to hide it.
        run.HaveTreasures.reserve(8);  // room to refill in place
        // This question makes the index exist before the change. Without it the next question
        // would be the first, and stale entries could not be caught.
        ASSERT_EQ(Indexed(run, TreasureSpinEvent::Spin_Gold),
                  (std::vector{Treasure::Bandits, Treasure::Xenaris}));

        c.change(run, content);

        // The written list is needed beside the walk: it pins the expected result even if both
        // helpers were wrong in the same way.
        EXPECT_EQ(Indexed(run, TreasureSpinEvent::Spin_Gold), c.spinGold) << c.what;
        for (const TreasureSpinEvent kind : {TreasureSpinEvent::Spin_Gold, TreasureSpinEvent::Turn_Remove}) {
            EXPECT_EQ(Indexed(run, kind), Walked(run, kind)) << c.what << ", kind " << EnumName(kind);
        }
    }
}

// The first question meets an empty list, so the acquisition after it must also be noticed. The
// value 1000 is cast from a plain number and has to give an empty answer like a kind nobody owns.
// The last line shows that these questions leave the Spin_Gold entry in place.
TEST(OwnedTreasureIndexTest, AKindNobodyOwnsAndAValueOutsideTheListGiveNothing) {
    TestContent content;
    content.AddTreasure(Treasure::Bandits).SpinEvent = TreasureEffectOfKind(TreasureSpinEvent::Spin_Gold);
    StageGameData run;
    EXPECT_TRUE(run.TreasuresOfKind(TreasureSpinEvent::Spin_Gold).empty());
    run.AddHaveTreasure(std::make_shared<StageTreasureData>(Treasure::Bandits));
    EXPECT_TRUE(run.TreasuresOfKind(TreasureSpinEvent::Tax_NoMoney_Skip).empty());
    EXPECT_TRUE(run.TreasuresOfKind(static_cast<TreasureSpinEvent>(1000)).empty());
    EXPECT_EQ(run.TreasuresOfKind(TreasureSpinEvent::Spin_Gold).size(), 1u);
}
