/*
 * Drives the run's game manager through SpinFixture and checks what it leaves behind in the run
 * data, the slots, the popups and the analytics. A test usually prepares by writing straight into
 * Data() or the content records, makes its calls on Game() or plays a whole Spin(), and then reads
 * that same shared state back. The groups follow a run: gaining and losing items, the tax schedule
 * and gold, the start of a scene, and the pools and draws behind offers. Setup has to come first,
 * because Start() and BuildDrawPools() act on the state they find when called.
 */
#include "controller/StageGameManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "online/AnalysticManager.h"
#include "rulecore/ScopedRandomSources.h"
#include "run/StageItemData.h"
#include "run/StageTreasureData.h"
#include "tests/support/SpinFixture.h"
#include "tests/support/TestSpinEvents.h"

namespace {

using Kind = HeadlessRunPopups::Kind;

// Base of every fixture in this file. The machine is stopped in the constructor, so the derived
// fixtures and the test bodies all begin after that call.
class StageGameManagerTest : public SpinFixture {
protected:
    StageGameManagerTest() { Stop(); }
    // Reads through operator[], which may create the entry it looks up. Tests that expect
    // ExperienceCount to be empty therefore check it without calling this first.
    int32_t Count(ExperienceAct act) { return Data().ExperienceCount[act]; }
};

// ---- Adding items and treasures ------------------------------------------------------------

TEST_F(StageGameManagerTest, TokensOnlyRaiseTheirCounters) {
    // Null here means that no slot was filled, not that the call failed: the token still raises
    // its counter.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Game().AddItem(Item::RemoveItem, nullptr, true), nullptr);
    EXPECT_EQ(Game().AddItem(Item::SpinItem, nullptr, true), nullptr);
    EXPECT_EQ(Data().Remove_Item, 3);
    EXPECT_EQ(Data().Spin_Item, 1);
    // The third argument is true, which counts an ordinary item as added, yet tokens stay out of
    // the owned items, the experience counters and the add log alike.
    EXPECT_TRUE(Data().HaveItems.empty());
    EXPECT_TRUE(Data().ExperienceCount.empty());
    EXPECT_TRUE(Data().LogData.Game_AddItems.empty());
}

TEST_F(StageGameManagerTest, AnItemLandsOnARandomEmptySlotOrStaysOwnedOffTheGrid) {
    // With no slot given the manager picks one itself and returns it, so the test can only ask
    // that some slot came back, not which one.
    Slot* landed = Game().AddItem(Item::Slime, nullptr, true);
    ASSERT_NE(landed, nullptr);
    // The slot and the owned list share one instance; a copy in the slot would fail this
    // comparison of pointers.
    EXPECT_EQ(landed->StageItem, Data().HaveItems.back());
    EXPECT_EQ(Count(ExperienceAct::Item_Add), 1);
    EXPECT_EQ(Data().LogData.Game_AddItems[Item::Slime], 1);
    // Fill the grid: the 21st item is owned but has no slot until the next spin places it.
    for (int i = 0; i < 19; ++i) ASSERT_NE(Game().AddItem(Item::Coin, nullptr, false), nullptr);
    // One slime and 19 coins take up the 20 visible slots. Null therefore means there was no room,
    // while the key still joins the end of the owned list.
    EXPECT_EQ(Game().AddItem(Item::Key, nullptr, true), nullptr);
    EXPECT_EQ(Data().HaveItems.size(), 21u);
    EXPECT_EQ(Data().HaveItems.back()->item, Item::Key);
    ASSERT_TRUE(Spin());
    size_t placed = 0;
    // Counts over every physical slot of each reel rather than the visible ones. With 21 items and
    // 20 visible slots at least one item must be outside the window, and a count of the window
    // alone would miss it.
    for (const SlotReel& reel : Machine().Reels) {
        for (const Slot& slot : reel.Slots) placed += slot.StageItem ? 1 : 0;
    }
    EXPECT_EQ(placed, 21u);  // placed with the others (some of them outside the window)
}

TEST_F(StageGameManagerTest, AnItemForAGivenSlotLandsThereOnlyWhenItIsEmpty) {
    // The returned pointer is the very slot that was passed in, which confirms that the item did
    // not land elsewhere.
    EXPECT_EQ(Game().AddItem(Item::Slime, &SlotAt(3, 3), false), &SlotAt(3, 3));
    // An occupied target is neither overwritten nor swapped for another free slot. The slime
    // stays, null comes back, and the key is owned without a place, which gives two owned items.
    EXPECT_EQ(Game().AddItem(Item::Key, &SlotAt(3, 3), false), nullptr);
    EXPECT_EQ(SlotAt(3, 3).StageItem->item, Item::Slime);
    EXPECT_EQ(Data().HaveItems.size(), 2u);
    // Both calls passed false as the third argument, so neither counts as an added item for
    // experience, although both items are owned.
    EXPECT_EQ(Count(ExperienceAct::Item_Add), 0);
}

TEST_F(StageGameManagerTest, ATreasureIsOwnedOnce) {
    const auto first = Game().AddTresaure(Treasure::Bandits, true);
    ASSERT_NE(first, nullptr);
    // A duplicate gives null and changes nothing: one owned treasure and one counted addition
    // remain. Callers that use the returned pointer must allow for this.
    EXPECT_EQ(Game().AddTresaure(Treasure::Bandits, true), nullptr);
    EXPECT_EQ(Data().HaveTreasures.size(), 1u);
    EXPECT_EQ(Count(ExperienceAct::Treasure_Add), 1);
    // The first treasure takes the first treasure slot as the same shared instance, and the object
    // holding the slots becomes active with it.
    EXPECT_EQ(Machine().TreasureSlotManager.Slots[0].StageTreasure, first);
    EXPECT_TRUE(Machine().TreasureSlotManager.SlotObj.active);
}

// ---- Removing items -----------------------------------------------------------------------

class DestroyItemTest : public StageGameManagerTest {
protected:
    // Puts a recording event on the slime's record, so each slime destroyed with its event adds
    // one entry to calls. The constructor body runs after both members exist, which makes the
    // address of calls valid here. The event holds only a plain pointer to it.
    DestroyItemTest() {
        destroyEffect = std::make_shared<DestroyEvent_Test>();
        destroyEffect->log = &calls;
        Record(Item::Slime).DestroyEvent = destroyEffect;
    }
    std::shared_ptr<DestroyEvent_Test> destroyEffect;
    std::vector<EffectCall> calls;
};

TEST_F(DestroyItemTest, AVisibleItemDestroyedLeavesItsLastWordsAndItsSlotsGold) {
    // Multiple belongs to the item and Gold to the slot. Giving them different values shows below
    // which of the two survives the removal.
    const auto slime = ShowNow(Item::Slime, 1, 2);
    slime->Multiple = 2;
    SlotAt(1, 2).Gold = 4;
    Game().DestroyItem(slime, true);
    ASSERT_EQ(calls.size(), 1u);
    // The event still receives the item's multiple and its grid position, although the slot is
    // empty by the time DestroyItem returns.
    EXPECT_EQ(calls[0].multiple, 2.0f);
    EXPECT_EQ(std::make_pair(calls[0].x, calls[0].y), std::make_pair(1, 2));
    EXPECT_TRUE(SlotAt(1, 2).GetEmptyFlag());
    // Removing the item empties the slot but leaves the gold lying on it; only the item's own
    // state goes away.
    EXPECT_EQ(SlotAt(1, 2).Gold, 4);
    EXPECT_TRUE(Data().HaveItems.empty());
    EXPECT_EQ(Data().LogData.Game_RemoveItems[Item::Slime], 1);
    EXPECT_EQ(Count(ExperienceAct::Item_Remove), 1);
}

TEST_F(DestroyItemTest, RemovalWithoutEventOrOffTheGridIsSilent) {
    // Three slimes lose their last words for three different reasons: the first is visible but
    // removed with the event switched off, the second sits outside the window, and the third has
    // no slot at all.
    const auto removed = ShowNow(Item::Slime, 0, 0);
    const auto hidden = Own(Item::Slime);
    Machine().Reels[0].ShownAt(0)->Setting(hidden);  // on the slot outside the window
    const auto unplaced = Own(Item::Slime);
    Game().DestroyItem(removed, false);
    Game().DestroyItem(hidden, true);
    Game().DestroyItem(unplaced, true);
    // A null item is accepted and counts as nothing, which is why the log and the experience
    // counter below stop at 3 after four calls.
    Game().DestroyItem(nullptr, true);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(SlotAt(0, 0).GetEmptyFlag());
    EXPECT_TRUE(Data().HaveItems.empty());
    // Silence concerns the event only. All three slimes still leave the owned list, enter the
    // removal log and count for experience.
    EXPECT_EQ(Data().LogData.Game_RemoveItems[Item::Slime], 3);
    EXPECT_EQ(Count(ExperienceAct::Item_Remove), 3);
}

TEST_F(DestroyItemTest, TheSlotsOwnPointerMayBeHandedIn) {
    // Emptying the slot and leaving the run drops every other reference to the instance.
    ShowNow(Item::Slime, 2, 2);
    // The argument is the slot's own pointer, which is cleared during the call. DestroyItem has to
    // keep the item alive by itself until the event has run and the removal is logged.
    Game().DestroyItem(SlotAt(2, 2).StageItem, true);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(Data().HaveItems.empty());
}

TEST_F(DestroyItemTest, AGuaranteedRarityFromLastWordsLeadsTheNextOffer) {
    // First link of a chain: when a slime is destroyed, its event asks the run for one guaranteed
    // Epic item.
    destroyEffect->action = [](const DestroyEventCall& call) { call.run.AddMustRareItem(ItemRare::Epic, 1); };
    auto killer = std::make_shared<SpinEvent_Test>();
    // Second link: the key destroys its neighbours while the spin is being evaluated. The request
    // for an Epic item thus arrives before the offer that closes the spin is drawn.
    killer->action = [this](const SpinEventCall& call) {
        for (Slot* near : call.machine.GetNearSlot(call.slot)) {
            // Neighbouring slots may be empty, so only those holding an item are passed on.
            if (near->StageItem) Game().DestroyItem(near->StageItem, true);
        }
    };
    Record(Item::Key).SpinEvent = killer;
    // The slime sits on the reel next to the key and in the same row, which makes it one of the
    // neighbours the key destroys.
    At(Item::Key, 0, 0);
    At(Item::Slime, 1, 0);
    ASSERT_TRUE(Spin());
    const auto& offer = Views().popups.opened().back();
    ASSERT_EQ(offer.kind, Kind::SelectItem);
    ASSERT_FALSE(offer.items.empty());
    // The guaranteed rarity fills the first place of the offer. The other places are left
    // unchecked, since nothing fixes their rarity here.
    EXPECT_EQ(content.Get().Items.GetItemData(offer.items[0]).Rare, ItemRare::Epic);
    // The guarantee is used up by one offer; if it stayed in the list, later offers would carry an
    // Epic item as well.
    EXPECT_TRUE(Game().MustRareItem.empty());
}

// ---- Tax schedule -------------------------------------------------------------------------

struct TaxCase {
    // Number of spins already played, the only input that differs between the cases.
    int32_t spinCount;
    // True only when a period ends exactly at this count, not for any count beyond it.
    bool taxTurn;
    // Written by the overload with the out parameter. It is true from the end of the last period
    // onwards, even where no instalment is due.
    bool last;
    // Index of the period now running, held at the last one: 35 spins finish the third period, yet
    // the answer stays 2.
    int32_t turn;       // GetTurn()
    // On a due turn this is still the instalment of the period that just ended: after 10 spins the
    // index is already 1, but the amount is 100 and not 200.
    int32_t taxGold;    // GetTaxGold(): the instalment due now
    // Spins left until the following instalment. On a due turn that is the whole next period, and
    // it is 0 once the schedule has run out.
    int32_t toNextTax;  // GetLastTaxTurn()
};

// GoogleTest finds this overload by argument-dependent lookup and prints the spin count for a
// failing case instead of the raw bytes of the struct.
void PrintTo(const TaxCase& tax, std::ostream* out) {
    *out << "SpinCount " << tax.spinCount;
}

class TaxScheduleTest : public StageGameManagerTest, public ::testing::WithParamInterface<TaxCase> {};

TEST_P(TaxScheduleTest, Answers) {
    // Tax periods 10, 10, 15, 15, 20; Easy pays 100, 200, 300.
    BalanceData& balance = content.Get().Balance.BalanceData;
    // The list holds the lengths of the periods, not running totals, so instalments fall due after
    // 10, 20 and 35 spins.
    balance.Stage_Turn_List = {10, 10, 15};
    const TaxCase& c = GetParam();
    Data().SpinCount = c.spinCount;
    // Starts as false so that a true result can only have been written by the call. Both overloads
    // must agree on whether the turn is due.
    bool last = false;
    EXPECT_EQ(Game().GetTurnChangeFlag(), c.taxTurn);
    EXPECT_EQ(Game().GetTurnChangeFlag(last), c.taxTurn);
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(Game().GetTurn(), c.turn);
    EXPECT_EQ(Game().GetTaxGold(), c.taxGold);
    EXPECT_EQ(Game().GetLastTaxTurn(), c.toNextTax);
}

// The cases cover one spin before a due turn (9), the due turns themselves (10, 20, 35) and a
// count past the end (50). At 20 the next period of 15 lies fully ahead; at 50 nothing is due, but
// last stays true and the amount stays 300.
INSTANTIATE_TEST_SUITE_P(Spins, TaxScheduleTest,
                         ::testing::Values(TaxCase{10, true, false, 1, 100, 10},
                                           TaxCase{9, false, false, 0, 100, 1},
                                           TaxCase{20, true, false, 2, 200, 15},
                                           TaxCase{35, true, true, 2, 300, 0},
                                           TaxCase{50, false, true, 2, 300, 0}));

TEST_F(StageGameManagerTest, GoldInAndOut) {
    // PlusGold and MinusGold are static and work on the current run, the same data that the
    // fixture reads through Data().
    StageGameManager::PlusGold(5);
    StageGameManager::MinusGold(8);
    // 5 - 8 = -3: gold may fall below zero and is not held at 0.
    EXPECT_EQ(Data().GameMoney, -3);
    Game().PlusGoldShow(4);  // through the gold counter, which credits it
    EXPECT_EQ(Data().GameMoney, 1);
    // Only 647 below the largest int32_t, so adding 1000 would overflow without a limit.
    Data().GameMoney = 2147483000;
    StageGameManager::PlusGold(1000);
    EXPECT_EQ(Data().GameMoney, 2147483647);  // held at the top instead of turning negative
    // Each turn change moves the advertisement counter on by one; the tax screens use the same
    // counter.
    Game().ChangeTurnEvent();
    EXPECT_EQ(Data().AdsSpinCount, 1);
}

// ---- Scene start --------------------------------------------------------------------------

TEST_F(StageGameManagerTest, ANewRunGetsTheJobsStartContentAndGreetings) {
    content.Get().JobDatas[Job::Adventurer].StartTreasures = {Treasure::Bandits};
    Data().NowStageDifficulty = StageDifficulty::Hard;
    Data().GameMoney = 99;  // left over from an earlier run
    // SpinCount has not been touched, so this start counts as a new run and resets what the data
    // still holds.
    Game().Start();
    std::vector<Item> owned;
    for (const auto& item : Data().HaveItems) owned.push_back(item->item);
    // The order matters too: the job's own item comes first, and the owned list keeps the order in
    // which items were added.
    EXPECT_EQ(owned, (std::vector<Item>{Item::Adventurer, Item::Coin, Item::SpaceItem}));
    ASSERT_EQ(Data().HaveTreasures.size(), 1u);
    EXPECT_EQ(Data().GameMoney, 0);
    EXPECT_TRUE(Data().ExperienceCount.empty());
    // All three start items are already on visible slots, before any spin has placed them.
    EXPECT_EQ(Machine().GetShowSlots().size(), 3u);
    std::vector<Kind> opened;
    for (const auto& popup : Views().popups.opened()) opened.push_back(popup.kind);
    // The story opens first and the lender's greeting after it; the vector comparison checks the
    // order as well as the kinds.
    EXPECT_EQ(opened, (std::vector<Kind>{Kind::StartStory, Kind::TaxGreeting}));
}

// Records the analytics events while it lives.
class AnalyticsRecorder {
public:
    // SetService installs one callback for the whole process, and this one captures the recorder.
    // Create it before the call under test, as earlier events are not seen.
    AnalyticsRecorder() {
        AnalysticManager::SetService([this](std::string_view event, std::string_view, std::string_view) {
            // Copies the name into a string, because a string_view does not keep its text alive
            // after the callback returns. The parameter name and value are dropped.
            events.emplace_back(event);
        });
    }
    // Takes the callback out again before events is destroyed; left installed, it would write into
    // a dead object during a later test.
    ~AnalyticsRecorder() { AnalysticManager::SetService({}); }
    std::vector<std::string> events;
};

TEST_F(StageGameManagerTest, ANewRunPlaysTheMusicAndReportsItsJobThenItsDifficulty) {
    AnalyticsRecorder analytics;
    Data().NowJob = Job::Priest;
    Data().NowStageDifficulty = StageDifficulty::Normal;
    Game().Start();
    EXPECT_EQ(Views().popups.music(), (std::vector<BGM>{BGM::Main}));
    // Two separate events, the job first. The job and difficulty set above must be in place before
    // Start(), which reads them for the names.
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"Priest_Start", "Start_Normal"}));
}

// Three new runs name all three jobs and all three difficulties in their start events.
struct StartEventCase {
    // One new run: the job and difficulty to start with, and the exact events expected, in order.
    Job job;
    StageDifficulty difficulty;
    std::vector<std::string> events;
};

// GoogleTest uses this operator to print the parameter of a failing case.
std::ostream& operator<<(std::ostream& out, const StartEventCase& c) {
    return out << EnumName(c.job) << "_" << EnumName(c.difficulty);
}

class StartEventTest : public StageGameManagerTest, public ::testing::WithParamInterface<StartEventCase> {};

TEST_P(StartEventTest, ANewRunReportsItsJobAndItsDifficulty) {
    AnalyticsRecorder analytics;
    Data().NowJob = GetParam().job;
    Data().NowStageDifficulty = GetParam().difficulty;
    Game().Start();
    EXPECT_EQ(analytics.events, GetParam().events);
}

// Three cases instead of nine are enough, because the job and the difficulty each go into an event
// of their own and do not combine in one name.
INSTANTIATE_TEST_SUITE_P(
    Names, StartEventTest,
    ::testing::Values(
        StartEventCase{Job::Adventurer, StageDifficulty::Easy, {"Adventurer_Start", "Start_Easy"}},
        StartEventCase{Job::Priest, StageDifficulty::Normal, {"Priest_Start", "Start_Normal"}},
        StartEventCase{Job::Magician, StageDifficulty::Hard, {"Magician_Start", "Start_Hard"}}),
    [](const ::testing::TestParamInfo<StartEventCase>& info) {
        // Test names may hold only letters, digits and underscores. The explicit conversions are
        // needed because the result of EnumName is not joined with + directly.
        return std::string(EnumName(info.param.job)) + "_" + std::string(EnumName(info.param.difficulty));
    });

TEST_F(StageGameManagerTest, AResumedRunReportsNoStartAndRefreshesTheGoldCounter) {
    AnalyticsRecorder analytics;
    // A spin count above zero is what makes this a resumed run; the gold of 40 must then survive,
    // where a new run would set it to 0.
    Data().SpinCount = 3;
    Data().GameMoney = 40;
    Game().Start();
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(Views().popups.music(), (std::vector<BGM>{BGM::Main}));
    // The counter has to be brought up to date once, since it knows nothing yet of the gold that
    // came with the saved run.
    EXPECT_EQ(Views().gold.refreshes(), 1);
    EXPECT_EQ(Data().GameMoney, 40);
}

// One profile: whether the job's story was seen, whether replay is switched on, and whether the
// story should open.
struct StoryCase {
    bool seen;
    bool replay;
    bool opened;
};

// Used both for the test's name and for its printed parameter, so the two cannot drift apart.
std::string StoryName(const StoryCase& story) {
    return std::string(story.seen ? "Seen" : "NotSeen") + (story.replay ? "Replay" : "NoReplay");
}

void PrintTo(const StoryCase& story, std::ostream* out) {
    *out << StoryName(story);
}

class OpeningStoryTest : public StageGameManagerTest, public ::testing::WithParamInterface<StoryCase> {};

TEST_P(OpeningStoryTest, OpensUnlessSeenWithoutReplay) {
    const StoryCase& c = GetParam();
    Data().NowJob = Job::Magician;
    // Sets the seen flag for the job being played; without this call the profile counts as not
    // having seen its story.
    if (c.seen) StageGameManager::AccessPlayerData().ShowJobStoryFlags(Job::Magician);
    StageGameManager::AccessPlayerData().ShowJobStoryFlags(Job::Adventurer);  // another job's flag
    StageGameManager::AccessPlayerData().StoryRePlayFlag = c.replay;
    Game().Start();
    std::vector<Kind> opened;
    for (const auto& popup : Views().popups.opened()) opened.push_back(popup.kind);
    // The greeting appears in both outcomes. Only the story in front of it depends on the profile.
    const std::vector<Kind> expected = c.opened ? std::vector<Kind>{Kind::StartStory, Kind::TaxGreeting}
                                                : std::vector<Kind>{Kind::TaxGreeting};
    EXPECT_EQ(opened, expected);
}

// All four combinations of the two flags. Only a story already seen with replay off stays closed.
INSTANTIATE_TEST_SUITE_P(Profiles, OpeningStoryTest,
                         ::testing::Values(StoryCase{false, false, true}, StoryCase{true, false, false},
                                           StoryCase{true, true, true}, StoryCase{false, true, true}),
                         [](const ::testing::TestParamInfo<StoryCase>& info) {
                             return StoryName(info.param);
                         });

TEST_F(StageGameManagerTest, AResumedRunShowsItsItemsAndReopensTheSavedOffer) {
    Data().SpinCount = 4;
    Own(Item::Slime);
    Own(Item::Key);
    // The phase and its items are what a save keeps of an open offer, so they are set by hand here
    // in place of an earlier session.
    Data().ChangeGameState(GameState::SelectItem);
    Data().StateData.Select_Item = {Item::Wood, Item::Pig};
    Game().Start();
    // Owned items go onto the first reel from the top in the order of ownership, with no random
    // placing.
    EXPECT_EQ(SlotAt(0, 0).StageItem, Data().HaveItems[0]);
    EXPECT_EQ(SlotAt(0, 1).StageItem, Data().HaveItems[1]);
    // Exactly one popup: a resumed run shows neither story nor greeting, and the saved pair is
    // offered again instead of a fresh draw.
    ASSERT_EQ(Views().popups.opened().size(), 1u);
    EXPECT_EQ(Views().popups.opened()[0].kind, Kind::SelectItem);
    EXPECT_EQ(Views().popups.opened()[0].items, (std::vector<Item>{Item::Wood, Item::Pig}));
    EXPECT_EQ(Data().HaveItems.size(), 2u);
}

TEST_F(StageGameManagerTest, AResumedRunInPayTaxReopensTheTaxOnlyOnADueTurn) {
    // The saved phase is PayTax both times. 10 spins end a period and 11 do not, so the phase
    // alone must not reopen the tax.
    for (const auto& [spins, reopened] : {std::pair{10, true}, std::pair{11, false}}) {
        // Without this the popup from the first pass would still be listed and the case with 11
        // spins would fail.
        Views().popups.Clear();
        Data().SpinCount = spins;
        Data().ChangeGameState(GameState::PayTax);
        Game().Start();
        EXPECT_EQ(!Views().popups.opened().empty(), reopened) << spins;
    }
}

TEST_F(StageGameManagerTest, WithoutContentTheSceneGoesBackToTheTitle) {
    EXPECT_TRUE(Game().CheckContent());
    {
        TestContent none;               // installs an empty catalogue...
        GameContent::Install(nullptr);  // ...and then nothing at all
        EXPECT_FALSE(Game().CheckContent());
    }
    // The failed check opens the title scene itself; the caller learns only from the false result
    // that it must not go on.
    EXPECT_EQ(Views().popups.opened().back().kind, Kind::IntroScene);
}

// ---- Pools and single draws ---------------------------------------------------------------

TEST_F(StageGameManagerTest, PoolsHoldWhatAnOfferMayDrawForThisJob) {
    Record(Item::Slime).GachaFlag = false;
    // Limited to a job other than the one being played, so the key must drop out of the pool. The
    // pig below is limited to the current job and stays.
    Record(Item::Key).JobLimitFlag = true;
    Record(Item::Key).JobLimit.job = Job::Priest;
    Record(Item::Pig).JobLimitFlag = true;
    Record(Item::Pig).JobLimit.job = Job::Adventurer;
    Record(Item::Wood).Rare = ItemRare::Unique;
    Record(Item::Wood).GachaFlag = false;
    // The pools are built from the records as they are now, so every change to a record has to
    // come before this call.
    Game().BuildDrawPools();
    const std::vector<Item>& normal = Game().GachaItemDatas[ItemRare::Normal];
    const auto has = [&](Item item) { return std::find(normal.begin(), normal.end(), item) != normal.end(); };
    EXPECT_FALSE(has(Item::Slime));
    EXPECT_FALSE(has(Item::Key));
    EXPECT_TRUE(has(Item::Pig));
    // Tokens and the space item are looked for in every rarity, as a check of the Normal pool
    // alone would miss one filed elsewhere.
    for (const auto& [rare, pool] : Game().GachaItemDatas) {
        for (const Item item : {Item::SpinItem, Item::RemoveItem, Item::SpaceItem}) {
            EXPECT_EQ(std::find(pool.begin(), pool.end(), item), pool.end());
        }
    }
    EXPECT_EQ(Game().GachaTreasureDatas[ItemRare::Normal].size(), 41u);
}

TEST_F(StageGameManagerTest, RandomItemDrawsARarityFirstThenAnEntry) {
    // Weights Normal 70, Rare 25 (of 95 among the listed rarities). The draw r = v x 95.
    const std::vector<Item> list{Item::Slime, Item::Great_Bless, Item::Slime, Item::Key};
    struct Case {
        float rarity;
        float entry;
        Item expected;
    };
    // 0.72 x 95 = 68.4 lies below 70 and gives Normal; 0.75 x 95 = 71.25 lies above and gives
    // Rare. A draw of 1.0 reaches the full 95 and must still end in the last rarity. Within
    // Normal, an entry draw of 0.99 takes the last entry, the key.
    for (const Case& c : {Case{0.0f, 0.0f, Item::Slime}, Case{0.72f, 0.99f, Item::Key},
                          Case{0.75f, 0.0f, Item::Great_Bless}, Case{1.0f, 0.5f, Item::Great_Bless}}) {
        // Holds exactly the two draws of one case, the rarity first. The object must live until
        // the call below has used them.
        auto script = ScopedRandomSources::Scripted({c.rarity, c.entry});
        EXPECT_EQ(Game().GetRandomItem(list), c.expected) << c.rarity;
    }
    // An empty list has no rarity to draw from, so the answer is Item::Null.
    EXPECT_EQ(Game().GetRandomItem({}), Item::Null);
}

}  // namespace
