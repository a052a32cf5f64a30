// The inventory list and the removal list over a real run controller and the shipped content,
// offscreen at the phone's 540 x 960: the grouping into cells, the marking rules, the removal,
// the wheel, and that neither opens while the reels spin.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/GameContent.h"
#include "catalogue/ItemManager.h"
#include "catalogue/TreasureManager.h"
#include "controller/StageGameManager.h"
#include "engine/ui/Application.h"
#include "headless/HeadlessSlotViews.h"
#include "presentation/InlineSprites.h"
#include "presentation/InvenPopup.h"
#include "presentation/ItemBox.h"
#include "presentation/RemovePopup.h"
#include "presentation/ShowItemInfo.h"
#include "presentation/UIManager.h"
#include "presentation/UiTheme.h"
#include "run/DescriptionBuilder.h"
#include "run/StageItemData.h"
#include "run/StageTreasureData.h"
#include "tests/presentation/PopupBackdrop.h"
#include "tests/presentation/ShippedContent.h"
#include "tests/support/SurfacePixels.h"

namespace {

// Opens the two lists on a canvas and checks them through their cells, their token counts and the
// run data behind them. The constructor installs the content and empties the run before it builds
// the popups, the controller and the pool of info panels. A test then fills the static run data
// with Own, opens a list, and either reads the cells or injects pointer events. Input needs a
// frame before it to lay the cells out and one after it to be handled. Run data and installed
// content outlive a test, so the destructor puts both back.
class InvenPopupsTest : public ::testing::Test {
protected:
    InvenPopupsTest() : app(PhoneScreen()), ui(app.Tasks()) {
        std::shared_ptr<GameContent> loaded = ShippedContent();
        // Kept before Install replaces it, so that the destructor can hand the earlier content
        // back.
        previous = GameContent::Installed();
        GameContent::Install(loaded);
        InstallDescriptionBuilder();
        // The sprites come from the loaded catalogue, and the text is told about them only after
        // they are all in.
        FillInlineSprites(app.InlineSprites(), *loaded);
        app.Text().SpritesChanged();
        Run() = StageGameData();

        AddGameStandIn(app.GetCanvas());
        ui.MainCanvas = &app.GetCanvas();
        game = std::make_unique<StageGameManager>(app.Tasks(), views.Views());
        views.Attach(*game);
        inven = &app.GetCanvas().AddChild<InvenPopup>();
        // Asks the controller at the moment of the call, so a test can change startSpin after the
        // popup was built.
        inven->SpinRunning = [this] { return game->SlotMachine.GetNowSpinFlag(); };
        remove = &app.GetCanvas().AddChild<RemovePopup>(*game);
        auto& layer = app.GetCanvas().AddChild<engine::Node>("ItemInfos");
        layer.SetRect(engine::RectTransform::Stretched());
        pool = std::make_unique<ShowItemInfoPopup_ObjectPool>(layer, app);
        // The UIManager gets a bare pointer; the fixture's unique_ptr keeps the ownership.
        ui.ShowItemInfo_ObjectPool = pool.get();
    }

    ~InvenPopupsTest() override {
        // The pool goes first, while the layer and the application it was built on still exist.
        pool.reset();
        Run() = StageGameData();
        GameContent::Install(previous);
    }

    static StageGameData& Run() { return StageGameManager::AccessGameData(); }
    // Adds one StageItemData per copy, because the run holds no quantities: three Slimes are three
    // entries, which the lists group and Owned counts.
    static void Own(Item item, int copies = 1) {
        for (int i = 0; i < copies; ++i) Run().HaveItems.push_back(std::make_shared<StageItemData>(item));
    }
    static std::string Name(Item item) { return ItemManager::Instance().GetItemData(item).Name; }
    static int Owned(Item item) {
        int n = 0;
        for (const auto& owned : Run().HaveItems) n += owned->item == item;
        return n;
    }
    // A press and release in the middle of a node, after a frame that lays it out.
    void Tap(const engine::Node& node) { TapOn(app, node); }
    // Returns the texts of the active cells in Boxes order. Headings and the blank cells that fill
    // a section count too, so the size of the result is the number of cells shown.
    static std::vector<std::string> Names(const InvenGridPopup& popup) {
        std::vector<std::string> names;
        for (const InvenCell* box : popup.Boxes)
            if (box->IsActive()) names.push_back(box->NameText->Text());
        return names;
    }

    engine::Application app;
    UIManager ui;
    std::shared_ptr<const GameContent> previous;
    // Declared before the controller, so that the controller is destroyed first and the views
    // outlast it.
    HeadlessSlotViews views;
    std::unique_ptr<StageGameManager> game;
    InvenPopup* inven = nullptr;
    RemovePopup* remove = nullptr;
    std::unique_ptr<ShowItemInfoPopup_ObjectPool> pool;
};

}  // namespace

TEST_F(InvenPopupsTest, SameItemsShareACellAndEverySectionFillsItsTen) {
    struct Case {
        int count, fit;
    };
    // GetFitCount rounds up to whole tens: 10 stays 10, 11 becomes 20, and 0 stays 0.
    for (const Case c : {Case{0, 0}, Case{1, 10}, Case{9, 10}, Case{10, 10}, Case{11, 20}})
        EXPECT_EQ(InvenGridPopup::GetFitCount(c.count), c.fit) << c.count;

    Own(Item::Slime, 2);
    Own(Item::Coin);
    // This Slime comes after the Coin yet joins the first cell, so the cells follow the order in
    // which each item was first owned, and the cell reads X3. A single copy, like the Coin, gets
    // no suffix.
    Own(Item::Slime);
    Run().HaveTreasures.push_back(std::make_shared<StageTreasureData>(Treasure::Lucky_Coin));
    inven->Open();
    ASSERT_TRUE(inven->IsOpen());
    std::vector<std::string> expected = {"아이템", Name(Item::Slime) + "X3", Name(Item::Coin)};
    // Heading, Slime and Coin make three cells, padded with blanks to ten. The treasure heading
    // therefore sits at index 10 and its first treasure at 11.
    expected.resize(10, "");
    expected.push_back("유물");
    expected.push_back(TreasureManager::Instance().GetTreasureData(Treasure::Lucky_Coin).Name);
    expected.resize(20, "");
    EXPECT_EQ(Names(*inven), expected);
    EXPECT_EQ(inven->HaveItemCount.size(), 2u);
    EXPECT_TRUE(inven->BoxAt(1).ItemData && inven->BoxAt(1).ItemData->item == Item::Slime);
    EXPECT_TRUE(inven->BoxAt(11).TreasureData);

    // The results screen shows a finished run's lists the same way.
    inven->Close();
    // The lists come from the arguments, not from the run, which still owns Slimes. The empty
    // treasure section keeps its heading, and that one cell fills up to ten, so 20 cells remain.
    inven->OpenResult({std::make_shared<StageItemData>(Item::Coin)}, {});
    EXPECT_EQ(Names(*inven).size(), 20u);
    EXPECT_EQ(Names(*inven)[1], Name(Item::Coin));
}

// The same item reads the same in the inventory's cell and in the box that rises over the
// machine when a spin makes it: the rising card is the cell's card on the inventory's cream, drawn
// pixel for pixel alike (a long name on two lines included).
TEST_F(InvenPopupsTest, AnItemRisingOverTheMachineIsDrawnAsItsInventoryCell) {
    auto& inventory = app.GetCanvas().AddChild<engine::Node>("Inventory");
    inventory.SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {-250, 0}, {300, 300}));
    UiTheme::AddPanel(inventory, {RecordCard::kSize.x + 40, RecordCard::kSize.y + 40});
    auto& cell = inventory.AddChild<InvenBox>();
    auto& rising = app.GetCanvas().AddChild<ItemBox>();
    // The two cards stand 500 units apart, which is 250 pixels on this screen: the shift used when
    // the pixels are compared.
    rising.Rect().anchoredPosition = {250, 0};
    for (const Item item : {Item::Slime, Item::Seducation_Adventurer}) {
        SCOPED_TRACE(Name(item));
        cell.SettingItem(std::make_shared<StageItemData>(item), 1);
        rising.Setting(item);
        app.RunFrame();
        const engine::SurfacePtr frame = app.GetMedia().GetRenderer().ReadPixels();
        ASSERT_TRUE(frame);
        // 540 x 960 pixels, half a unit each: the cards at x 98..192 and 348..442, y 423..537;
        // their insides, without the rising card's edge and its rounded corners.
        const auto corner = [](int x, int y) {
            return (x < 98 + 16 || x >= 192 - 16) && (y < 423 + 16 || y >= 537 - 16);
        };
        // With 4 pixels cut from each side and the corners left out, 86 x 106 - 4 x 12 x 12 = 8540
        // pixels are compared for each item. The total is printed on failure, to show how much of
        // the card differs.
        int differ = 0, total = 0;
        for (int y = 423 + 4; y < 537 - 4; ++y)
            for (int x = 98 + 4; x < 192 - 4; ++x) {
                if (corner(x, y)) continue;
                const engine::Color a = ColorAt(*frame, x, y);
                const engine::Color b = ColorAt(*frame, x + 250, y);
                ++total;
                // The channel differences are summed: 4 in each of the three makes 12 and still
                // passes, 5 in each makes 15 and counts.
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12) ++differ;
            }
        EXPECT_EQ(differ, 0) << "of " << total << " pixels";
    }
}

TEST_F(InvenPopupsTest, TwoTokensMarkTwoOfThreeCopiesAndTheThirdPressClearsThem) {
    Run().Remove_Item = 2;
    Own(Item::Slime, 3);
    Own(Item::Priest);
    remove->Open();
    app.RunFrame();
    // Index 0 is the section heading, so the first item owned is at 1 and the priest at 2.
    RemoveInvenBox& slimes = remove->BoxAt(1);
    ASSERT_EQ(slimes.Count, 3);
    struct Step {
        int marked;
        bool badge;
        int tokensLeft;
    };
    // A press marks one more copy while a token is left. The third finds none, although a third
    // copy is there, so it clears the cell and gives both tokens back.
    for (const Step step : {Step{1, true, 1}, Step{2, true, 0}, Step{0, false, 2}}) {
        Tap(slimes);
        EXPECT_EQ(slimes.ClickCount, step.marked);
        EXPECT_EQ(slimes.ClickObj->IsActive(), step.badge);
        EXPECT_EQ(remove->GetLastRemoveCount(), step.tokensLeft);
        EXPECT_EQ(remove->RemoveCountText->Text(),
                  std::string(RemovePopup::RemoveImageStr) + std::to_string(step.tokensLeft));
        if (step.badge) {
            EXPECT_EQ(slimes.ClickCountText->Text(),
                      std::string(RemovePopup::RemoveImageStr) + std::to_string(step.marked));
        }
    }
    // The priest's panel opens, but he is never marked.
    const size_t panels = ShowItemInfo::OpenPanels().size();
    RemoveInvenBox& priest = remove->BoxAt(2);
    ASSERT_TRUE(priest.ItemData && priest.ItemData->item == Item::Priest);
    // Press and release go into separate frames here, unlike in Tap, so the panel can be counted
    // while the pointer is still down.
    app.Inject({engine::InputEventType::PointerDown, priest.ToScreen().Apply(priest.LocalRect().Center())});
    app.RunFrame();
    EXPECT_EQ(ShowItemInfo::OpenPanels().size(), panels + 1);
    app.Inject({engine::InputEventType::PointerUp, priest.ToScreen().Apply(priest.LocalRect().Center())});
    app.RunFrame();
    EXPECT_EQ(priest.ClickCount, 0);
    EXPECT_FALSE(priest.ClickObj->IsActive());
}

TEST_F(InvenPopupsTest, RemovingSpendsOneTokenPerMarkedCopyAndListsTheRunAfresh) {
    Run().Remove_Item = 3;
    Own(Item::Slime, 3);
    Own(Item::Coin);
    remove->Open();
    app.RunFrame();
    // Two Slimes and one Coin use up all three tokens; Slime is left with 3 - 2 = 1 copy and Coin
    // with none.
    Tap(remove->BoxAt(1));
    Tap(remove->BoxAt(1));
    Tap(remove->BoxAt(2));
    Tap(remove->RemoveButton());
    EXPECT_EQ(Owned(Item::Slime), 1);
    EXPECT_EQ(Owned(Item::Coin), 0);
    EXPECT_EQ(Run().Remove_Item, 0);
    // This count is static, so a value left over would carry into the next removal.
    EXPECT_EQ(RemovePopup::UseRemoveCount, 0);
    EXPECT_TRUE(remove->IsOpen());
    // The cells were rebuilt: the last Slime has lost its number, and its cell starts without a
    // mark.
    EXPECT_EQ(Names(*remove)[1], Name(Item::Slime));
    EXPECT_FALSE(remove->BoxAt(1).ClickObj->IsActive());
}

TEST_F(InvenPopupsTest, NeitherListOpensWhileTheReelsSpin) {
    // With a token and an item at hand, only the spin can be the reason that the removal list
    // stays shut.
    Run().Remove_Item = 1;
    Own(Item::Slime);
    game->SlotMachine.startSpin = true;
    inven->Open();
    remove->Open();
    EXPECT_FALSE(inven->IsOpen());
    EXPECT_FALSE(remove->IsOpen());
    // The refused call leaves nothing behind: the same popup opens on the next Open once the flag
    // is down.
    game->SlotMachine.startSpin = false;
    inven->Open();
    EXPECT_TRUE(inven->IsOpen());
}

TEST_F(InvenPopupsTest, TheWheelAndADragScrollALongCollection) {
    // Twenty different items (and thirty more of the first, which add no cell): 21 cells of the
    // item section make 30, the treasure section 10.
    int different = 0;
    for (const auto& [item, record] : ItemManager::Instance().ItemDatas) {
        if (item == Item::Null || different == 20) continue;
        Own(item);
        ++different;
    }
    // The run now holds 50 entries but still 20 different items. With the heading that is 21
    // cells, rounded up to 30.
    Own(Run().HaveItems.front()->item, 30);
    inven->Open();
    app.RunFrame();
    EXPECT_EQ(Names(*inven).size(), 40u);
    const engine::Vec2 at = inven->List().ToScreen().Apply(inven->List().LocalRect().Center());
    // A negative wheel value moves down the list. Two steps down and then one back up leave the
    // offset at one step.
    app.Inject({engine::InputEventType::Wheel, at, -2.0f});
    app.RunFrame();
    EXPECT_FLOAT_EQ(inven->List().ScrollOffset(), 2 * engine::ScrollList::kWheelStep);
    app.Inject({engine::InputEventType::Wheel, at, 1.0f});
    app.RunFrame();
    EXPECT_FLOAT_EQ(inven->List().ScrollOffset(), engine::ScrollList::kWheelStep);

    // A press that turns into a drag scrolls the list; the panel it opened was not asked for.
    const engine::Vec2 cell = inven->Boxes[6]->ToScreen().Apply(inven->Boxes[6]->LocalRect().Center());
    app.Inject({engine::InputEventType::PointerDown, cell});
    app.RunFrame();
    EXPECT_EQ(ShowItemInfo::OpenPanels().size(), 1u);
    app.Inject({engine::InputEventType::PointerMove, cell + engine::Vec2{0, -60}});
    app.RunFrame();
    EXPECT_TRUE(ShowItemInfo::OpenPanels().empty());
    // Ends the gesture where the drag stopped, so the pointer is not left down.
    app.Inject({engine::InputEventType::PointerUp, cell + engine::Vec2{0, -60}});
    app.RunFrame();
}
