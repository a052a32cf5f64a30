// The title's collection over the shipped content, offscreen at the phone's 540 x 960: which kind
// every record lands in, the order of each kind, the sections of the grid, and the lock of a
// job's records (a silhouette with its level that opens nothing, until the job's level reaches it).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "catalogue/GameContent.h"
#include "catalogue/ItemManager.h"
#include "catalogue/TreasureManager.h"
#include "engine/ui/Application.h"
#include "presentation/Intro_InvenPopup.h"
#include "presentation/ShowItemInfo.h"
#include "presentation/UIManager.h"
#include "run/DescriptionBuilder.h"
#include "tests/presentation/PopupBackdrop.h"
#include "tests/presentation/ShippedContent.h"

namespace {

class Intro_InvenPopupTest : public ::testing::Test {
protected:
    // The UI manager is built on the application's tasks, so `app` is declared before `ui`.
    Intro_InvenPopupTest() : app(PhoneScreen()), ui(app.Tasks()) {
        std::shared_ptr<GameContent> loaded = ShippedContent();
        // Installed content is global to the process; the earlier one is kept so that the
        // destructor can put it back for the tests that follow.
        previous = GameContent::Installed();
        GameContent::Install(loaded);
        InstallDescriptionBuilder();

        AddGameStandIn(app.GetCanvas());
        ui.MainCanvas = &app.GetCanvas();
        // The popup is a child of the canvas and goes on reading this fixture's `profile`, so a
        // test can change the profile and see the effect at the next opening.
        popup = &app.GetCanvas().AddChild<Intro_InvenPopup>(profile);
        pool = ShowItemInfoPopup_ObjectPool::AddLayer(app.GetCanvas(), app, ui);
    }

    ~Intro_InvenPopupTest() override {
        // The panel layer is dropped first, while the application and the content it was used with
        // are still in place.
        pool.reset();
        GameContent::Install(previous);
    }

    // The names of the shown cells, in grid order.
    std::vector<std::string> Names() const {
        // Section titles and empty cells are shown cells too, so the list holds the titles and an
        // empty string for each blank.
        std::vector<std::string> names;
        for (const InvenCell* box : popup->Boxes)
            if (box->IsActive()) names.push_back(box->NameText->Text());
        return names;
    }

    // A press and release in the middle of a node, after a frame that lays it out.
    void Tap(const engine::Node& node) {
        Press(node);
        Release(node);
    }
    // The finger down on a node (an information panel opens while it stays down).
    void Press(const engine::Node& node) {
        // The frame before the press brings the layout up to date; without it the centre could be
        // worked out from an old position, for example just after a tab change.
        app.RunFrame();
        app.Inject({engine::InputEventType::PointerDown, node.ToScreen().Apply(node.LocalRect().Center())});
        app.RunFrame();
    }
    void Release(const engine::Node& node) {
        app.Inject({engine::InputEventType::PointerUp, node.ToScreen().Apply(node.LocalRect().Center())});
        app.RunFrame();
    }

    // The first shown cell holding `item`.
    Intro_InvenBox* BoxOf(Item item) {
        // Titles, blanks and treasures carry no item data, so the pointer is checked before it is
        // followed. The result is null when the item is not on the tab now shown.
        for (size_t i = 0; i < popup->Boxes.size(); ++i)
            if (popup->Boxes[i]->IsActive() && popup->BoxAt(i).ItemData &&
                popup->BoxAt(i).ItemData->Item == item)
                return &popup->BoxAt(i);
        return nullptr;
    }

    // Experience that brings a job exactly to `level`.
    static int32_t ExperienceFor(int32_t level) {
        // Adds up the needs of the levels below the target: level 1 gives 0, and level 3 gives the
        // need of level 1 plus that of level 2.
        int32_t total = 0;
        for (int32_t l = 1; l < level; ++l) total += PlayerData::GetNeedExperience(l);
        return total;
    }

    engine::Application app;
    UIManager ui;
    std::shared_ptr<const GameContent> previous;
    PlayerData profile;
    Intro_InvenPopup* popup = nullptr;
    std::unique_ptr<ShowItemInfoPopup_ObjectPool> pool;
};

constexpr Intro_Inven_Kind kKinds[] = {Intro_Inven_Kind::Common, Intro_Inven_Kind::Adventurer,
                                       Intro_Inven_Kind::Priest, Intro_Inven_Kind::Magician};

}  // namespace

TEST_F(Intro_InvenPopupTest, EveryRecordButTheLeftOutItemsIsInExactlyItsOwnKind) {
    popup->Open();
    ASSERT_TRUE(popup->Initial);
    for (const auto& [item, record] : ItemManager::Instance().ItemDatas) {
        int found = 0;
        Intro_Inven_Kind where = Intro_Inven_Kind::Common;
        for (Intro_Inven_Kind kind : kKinds) {
            const auto& list = popup->ItemDatas[kind];
            // The lists hold pointers to the catalogue's own records, so this counts by address
            // and not by equal contents.
            const auto n = std::count(list.begin(), list.end(), &record);
            if (n) where = kind;
            // Added over all four kinds, so a record listed twice fails whether the copies are in
            // one list or in two.
            found += int(n);
        }
        if (Intro_InvenPopup::Skipped(item)) {
            EXPECT_EQ(found, 0) << EnumName(item);
            continue;
        }
        EXPECT_EQ(found, 1) << EnumName(item);
        EXPECT_EQ(where, Intro_InvenPopup::KindOf(record.JobLimitFlag, record.JobLimit)) << EnumName(item);
    }
    for (Item left : {Item::Alligator, Item::Lower_Angel, Item::SpinItem, Item::RemoveItem, Item::SpaceItem})
        EXPECT_TRUE(Intro_InvenPopup::Skipped(left)) << EnumName(left);

    // The loop finds each treasure once in its own kind; if the lists together are also no longer
    // than the catalogue, there is no room for a second copy elsewhere.
    size_t treasures = 0;
    for (const auto& [treasure, record] : TreasureManager::Instance().TreasureDatas) {
        const auto& list =
            popup->TreasureDatas[Intro_InvenPopup::KindOf(record.JobLimitFlag, record.JobLimit)];
        EXPECT_EQ(std::count(list.begin(), list.end(), &record), 1) << EnumName(treasure);
    }
    for (Intro_Inven_Kind kind : kKinds) treasures += popup->TreasureDatas[kind].size();
    EXPECT_EQ(treasures, TreasureManager::Instance().TreasureDatas.size());  // and nowhere else

    // The shipped content has job records of all three jobs; each lands with its job.
    for (Job job : {Job::Adventurer, Job::Priest, Job::Magician}) {
        // KindOf is given a limit with level 0, so the kind follows from the job alone.
        const Intro_Inven_Kind kind = Intro_InvenPopup::KindOf(true, JobLimit{job, 0});
        ASSERT_FALSE(popup->ItemDatas[kind].empty()) << EnumName(job);
        for (const ItemData* record : popup->ItemDatas[kind]) EXPECT_EQ(record->JobLimit.job, job);
    }
}

TEST_F(Intro_InvenPopupTest, CommonSortsByRarityAndJobsByTheirLevelAtEveryOpening) {
    popup->Open();
    popup->Close();
    // Shuffled between openings, as if something had reordered them: the next opening sorts again.
    std::mt19937 shuffle(7);
    // The seed is fixed, so the order is the same in each run and a failure can be repeated.
    for (Intro_Inven_Kind kind : kKinds) {
        std::shuffle(popup->ItemDatas[kind].begin(), popup->ItemDatas[kind].end(), shuffle);
        std::shuffle(popup->TreasureDatas[kind].begin(), popup->TreasureDatas[kind].end(), shuffle);
    }
    popup->Open();
    const auto& common = popup->ItemDatas[Intro_Inven_Kind::Common];
    EXPECT_TRUE(std::is_sorted(common.begin(), common.end(),
                               [](const ItemData* a, const ItemData* b) { return a->Rare < b->Rare; }));
    EXPECT_NE(common.front()->Rare, common.back()->Rare);  // a real mix of rarities was sorted
    const auto& commonTreasures = popup->TreasureDatas[Intro_Inven_Kind::Common];
    EXPECT_TRUE(
        std::is_sorted(commonTreasures.begin(), commonTreasures.end(),
                       [](const TreasureData* a, const TreasureData* b) { return a->Rare < b->Rare; }));
    for (Intro_Inven_Kind kind :
         {Intro_Inven_Kind::Adventurer, Intro_Inven_Kind::Priest, Intro_Inven_Kind::Magician}) {
        const auto& items = popup->ItemDatas[kind];
        EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [](const ItemData* a, const ItemData* b) {
            return a->JobLimit.Level < b->JobLimit.Level;
        })) << EnumName(kind);
        // A list of equal levels would pass as sorted whatever the order, so the ends must differ.
        EXPECT_LT(items.front()->JobLimit.Level, items.back()->JobLimit.Level) << EnumName(kind);
        const auto& treasures = popup->TreasureDatas[kind];
        EXPECT_TRUE(std::is_sorted(treasures.begin(), treasures.end(),
                                   [](const TreasureData* a, const TreasureData* b) {
                                       return a->JobLimit.Level < b->JobLimit.Level;
                                   }))
            << EnumName(kind);
    }

    // A list mixing an unlimited record with limited ones (content may put one there) keeps the
    // unlimited one first.
    ItemData unlimited;
    // The record has a level but no limit flag set. A sort by level alone would put it behind
    // records of lower levels; the flag has to be looked at first.
    unlimited.JobLimit.Level = 50;
    auto& adventurer = popup->ItemDatas[Intro_Inven_Kind::Adventurer];
    adventurer.push_back(&unlimited);
    popup->Close();
    // Opening sorts the lists as they stand and does not refill them, so the added record is still
    // there and `adventurer` still refers to the list on show.
    popup->Open();
    EXPECT_EQ(adventurer.front(), &unlimited);
}

TEST_F(Intro_InvenPopupTest, EachSectionIsATitleItsEntriesAndEmptyCellsUpToAFullTen) {
    popup->Open();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->ShownKind(), Intro_Inven_Kind::Common);  // opens on the common tab
    EXPECT_EQ(Names().front(), "아이템");

    const auto& items = ItemManager::Instance().ItemDatas;
    const auto& treasures = TreasureManager::Instance().TreasureDatas;
    struct Case {
        int items, treasures;
        int itemCells, treasureCells;
    };
    // The title takes a cell of its own, so a section has its entries plus one, rounded up to a
    // multiple of ten: 9 entries make exactly 10 cells, 10 make 11 and so 20, and 20 make 21 and
    // so 30. An empty section still fills one block of 10.
    for (const Case c : {Case{0, 0, 10, 10}, Case{9, 1, 10, 10}, Case{10, 9, 20, 10}, Case{19, 10, 20, 20},
                         Case{20, 0, 30, 10}}) {
        SCOPED_TRACE(std::to_string(c.items) + " items, " + std::to_string(c.treasures) + " treasures");
        std::vector<const ItemData*> someItems;
        for (auto it = items.begin(); int(someItems.size()) < c.items; ++it)
            if (!Intro_InvenPopup::Skipped(it->first) && !it->second.JobLimitFlag)
                someItems.push_back(&it->second);
        std::vector<const TreasureData*> someTreasures;
        for (auto it = treasures.begin(); int(someTreasures.size()) < c.treasures; ++it)
            if (!it->second.JobLimitFlag) someTreasures.push_back(&it->second);
        popup->ItemDatas[Intro_Inven_Kind::Common] = someItems;
        popup->TreasureDatas[Intro_Inven_Kind::Common] = someTreasures;
        // Redraws the grid through the tab button, because a new opening would sort the two lists
        // first and the expected order here is the one given.
        popup->CommonBtn();

        std::vector<std::string> expected = {"아이템"};
        for (const ItemData* record : someItems) expected.push_back(record->Name);
        // Pads with blanks, the title included in the size: with 10 items there are 11 names, and
        // 9 blanks bring them to 20.
        expected.resize(size_t(c.itemCells), "");
        expected.push_back("유물");
        for (const TreasureData* record : someTreasures) expected.push_back(record->Name);
        expected.resize(size_t(c.itemCells + c.treasureCells), "");
        EXPECT_EQ(Names(), expected);
        // The scrolled area has to be as high as the cells now shown need, both when the grid
        // grows and when it shrinks between cases.
        EXPECT_EQ(popup->List().Content().Rect().sizeDelta.y,
                  float(popup->Content->Height(c.itemCells + c.treasureCells)));
    }
}

TEST_F(Intro_InvenPopupTest, AJobRecordAboveTheJobsLevelIsABlackSilhouetteThatOpensNothing) {
    struct Case {
        bool limited;
        int32_t recordLevel, playerLevel;
        bool locked;
    };
    // The flag decides first: a level of 9 locks nothing when the record is not limited. After
    // that the level counts, and reaching it is enough, so 3 at level 3 is open and 4 at level 3
    // is locked.
    for (const Case c : {Case{false, 9, 1, false}, Case{true, 0, 1, false}, Case{true, 3, 3, false},
                         Case{true, 4, 3, true}}) {
        PlayerData someone;
        someone.JobExperience[Job::Priest] = ExperienceFor(c.playerLevel);
        // Checks the ExperienceFor helper as well, so that a wrong sum shows up here and not as a
        // wrong lock.
        ASSERT_EQ(someone.GetLevel(Job::Priest), c.playerLevel);
        EXPECT_EQ(Intro_InvenBox::IsLocked(c.limited, JobLimit{Job::Priest, c.recordLevel}, someone),
                  c.locked)
            << c.recordLevel << " at level " << c.playerLevel;
    }

    // The first priest's item of the shipped content that a new player has not reached.
    popup->Open();
    const ItemData* high = nullptr;
    // `!high` keeps the first match and passes over the rest of the list.
    for (const ItemData* record : popup->ItemDatas[Intro_Inven_Kind::Priest])
        if (!high && record->JobLimit.Level > profile.GetLevel(Job::Priest)) high = record;
    ASSERT_NE(high, nullptr);
    // Goes through a real tap on the third tab; the check after it confirms that this is the
    // priest's.
    Tap(*popup->Tabs->Btns[2]->btn);
    ASSERT_EQ(popup->ShownKind(), Intro_Inven_Kind::Priest);
    Intro_InvenBox* box = BoxOf(high->Item);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Locked());
    EXPECT_EQ(box->NameText->Text(), "Lv." + std::to_string(high->JobLimit.Level));
    EXPECT_EQ(box->image->GetColor(), engine::Color::Black());
    EXPECT_TRUE(box->image->IsActive());
    Press(*box);
    // Looked at while the finger is still down, since a panel stays open just as long as the press
    // does.
    EXPECT_TRUE(ShowItemInfo::OpenPanels().empty());
    Release(*box);

    // Once the job has the level, the same cell shows the item and opens its panel.
    profile.JobExperience[Job::Priest] = ExperienceFor(high->JobLimit.Level);
    // The profile has changed behind the popup's back, so it is opened again to fill the cells
    // from the new level.
    popup->Close();
    popup->Open();
    // A new opening starts on the common tab, so the priest's tab has to be tapped again before
    // the cell is looked up.
    Tap(*popup->Tabs->Btns[2]->btn);
    box = BoxOf(high->Item);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->Locked());
    EXPECT_EQ(box->NameText->Text(), high->Name);
    EXPECT_EQ(box->image->GetColor(), engine::Color::White());
    Press(*box);
    // Fatal on failure, because the next line reads the front panel.
    ASSERT_EQ(ShowItemInfo::OpenPanels().size(), 1u);
    // Searches for the name instead of comparing the whole text, so the panel may show more around
    // it.
    EXPECT_NE(ShowItemInfo::OpenPanels().front()->NameText->Text().find(high->Name), std::string::npos);
    Release(*box);
}
