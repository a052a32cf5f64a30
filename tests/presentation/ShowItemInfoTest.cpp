// The item information panel as the player uses it: pressed and held on a picture, chained
// through the links of its description, and the desktop's right click and Escape. Offscreen at the
// phone's 540 x 960 over the shipped content, frames of exactly 1/60 s.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "catalogue/GameContent.h"
#include "catalogue/ItemManager.h"
#include "engine/ui/Application.h"
#include "presentation/InlineSprites.h"
#include "presentation/ItemInfoPress.h"
#include "presentation/ShowItemInfo.h"
#include "presentation/UIManager.h"
#include "presentation/YesNoPopup.h"
#include "run/DescriptionBuilder.h"
#include "tests/presentation/PopupBackdrop.h"
#include "tests/presentation/ShippedContent.h"

namespace {

using engine::InputEventType;
using engine::Vec2;

// Drives the real press handling through injected events instead of calling the panels directly.
// The constructor installs edited content for the whole process and hangs a picture that opens a
// panel on a press. The tests then move time forward only by running frames, and read the result
// from the open panels list.
class ShowItemInfoTest : public ::testing::Test {
protected:
    // `ui` is built from the app's task runner, so `app` has to stay declared before it.
    ShowItemInfoTest() : app(PhoneScreen()), ui(app.Tasks()) {
        content = ShippedContent();
        // Descriptions that link on: cub -> phoenix -> slime.
        content->Items.ItemDatas[Item::Dragon_Cub].Description = "10턴 뒤 [Item_Phoenix](으)로 자랍니다";
        content->Items.ItemDatas[Item::Phoenix].Description = "불타 없어지면 [Item_Slime]을(를) 남깁니다";
        content->Treasures.TreasureDatas[Treasure::Lucky_Coin].Description =
            "매 스핀 [Item_Coin] 하나마다 [Gold] 1개를 더 줍니다";
        // Read before the install below replaces it, so the destructor can put the same content
        // back for the next test.
        previous = GameContent::Installed();
        GameContent::Install(content);
        InstallDescriptionBuilder();
        // The sprites come from the edited content, and the text system was built before they
        // existed, so it is told of the change right after.
        FillInlineSprites(app.InlineSprites(), *content);
        app.Text().SpritesChanged();

        AddGameStandIn(app.GetCanvas());
        ui.MainCanvas = &app.GetCanvas();
        picture = &app.GetCanvas().AddChild<engine::Image>("Picture");
        picture->SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {-300, -600}, {180, 180}));
        // The lambda reads `shown` when it is called, so a test can change the subject without
        // adding the press again.
        AddItemInfoPress(*picture, [this] { return shown; });
        layer = &app.GetCanvas().AddChild<engine::Node>("ItemInfos");
        layer->SetRect(engine::RectTransform::Stretched());
        pool = std::make_unique<ShowItemInfoPopup_ObjectPool>(*layer, app);
        ui.ShowItemInfo_ObjectPool = pool.get();
        // The scene's part: the back key, every frame.
        app.Loop().OnUpdate([this](const engine::FrameTime&) { ui.Update(app.Input()); });
        // One frame lays the picture out; PictureCentre() maps through its rectangle and needs
        // that.
        app.RunFrame();
    }

    ~ShowItemInfoTest() override {
        // The pool was built on the layer and the app and goes while both still exist, and before
        // the installed content is switched back.
        pool.reset();
        GameContent::Install(previous);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame();
    }
    // Runs a frame of its own after the event, so a hold lasts one frame more than the Frames()
    // call that follows the press.
    void Send(InputEventType type, Vec2 at) {
        app.Inject({type, at});
        app.RunFrame();
    }
    Vec2 PictureCentre() const { return picture->ToScreen().Apply(picture->LocalRect().Center()); }
    static int Open() { return int(ShowItemInfo::OpenPanels().size()); }
    // Needs at least one open panel; back() on an empty list is undefined.
    static ShowItemInfo& Newest() { return *ShowItemInfo::OpenPanels().back(); }

    // Where the description of `panel` (as last drawn) shows the link `id`.
    static std::optional<Vec2> LinkOn(const ShowItemInfo& panel, const std::string& id) {
        // Scans the text's screen box every 3 pixels, row by row, and takes the first point that
        // hits the link. This finds a link wherever the line wrapping put it.
        const engine::RectF bounds = panel.DescriptionText->ScreenBounds();
        for (float y = bounds.y; y < bounds.y + bounds.h; y += 3)
            for (float x = bounds.x; x < bounds.x + bounds.w; x += 3)
                if (panel.DescriptionText->LinkAt({x, y}) == id) return Vec2{x, y};
        return std::nullopt;
    }
    // A press held on the link of the newest panel for `frames` frames, then lifted.
    void HoldLink(const std::string& id, int frames) {
        // The point is found before the press, because the press may open another panel and change
        // what Newest() returns. The release goes to the same point.
        const std::optional<Vec2> at = LinkOn(Newest(), id);
        // A fatal check leaves only this helper, not the test that called it, so callers still
        // check the number of open panels themselves.
        ASSERT_TRUE(at) << "no link " << id << " in " << Newest().DescriptionText->Text();
        Send(InputEventType::PointerDown, *at);
        Frames(frames);
        Send(InputEventType::PointerUp, *at);
    }

    engine::Application app;
    UIManager ui;
    std::shared_ptr<GameContent> content;
    std::shared_ptr<const GameContent> previous;
    engine::Image* picture = nullptr;
    engine::Node* layer = nullptr;
    std::unique_ptr<ShowItemInfoPopup_ObjectPool> pool;
    InfoSubject shown = InfoSubject::Of(Item::Dragon_Cub);
};

}  // namespace

TEST_F(ShowItemInfoTest, AHoldUnderASecondClosesOnReleaseALongerOneStaysUntilTheNextPress) {
    struct Case {
        float seconds;
        bool stays;
    };
    // Both holds run on the same fixture, the short one first, so the second press also shows that
    // a panel opens again after one has closed.
    for (const Case c : {Case{0.6f, false}, Case{1.2f, true}}) {
        Send(InputEventType::PointerDown, PictureCentre());
        // The panel is there after the press frame already; the length of the hold only decides
        // what the release does.
        ASSERT_EQ(Open(), 1) << c.seconds;
        ShowItemInfo& panel = Newest();
        EXPECT_TRUE(panel.IsActive());
        EXPECT_NE(panel.NameText->Text().find("<sprite name=\"1002_Dragon_Cub\">"), std::string::npos);
        EXPECT_NE(
            panel.NameText->Text().find(ItemManager::Instance().GetItemData(Item::Dragon_Cub).GetNameStr()),
            std::string::npos);
        // The press frame counts too: for 0.6 s, 1 + 35 = 36 frames pass before the release, and
        // for 1.2 s, 1 + 71 = 72.
        Frames(int(c.seconds * 60) - 1);
        Send(InputEventType::PointerUp, PictureCentre());
        EXPECT_EQ(panel.IsActive(), c.stays) << c.seconds << " s";
        // Staying and being locked go together: the long hold sets the lock, the short one ends
        // without it.
        EXPECT_EQ(panel.GetLockFlag(), c.stays) << c.seconds << " s";
        if (!c.stays) continue;
        Frames(30);
        EXPECT_TRUE(panel.IsActive());  // until the next press, however long
        // The panel must close on the press itself, so the checks come before the release is sent.
        Send(InputEventType::PointerDown, {20, 20});
        EXPECT_FALSE(panel.IsActive());
        EXPECT_EQ(Open(), 0);
        Send(InputEventType::PointerUp, {20, 20});
    }
}

TEST_F(ShowItemInfoTest, AChainOfThreeLinkedPanelsClosesTogether) {
    // The second round builds the chain anew after the first has closed it, so both ways of
    // closing start from the same state.
    for (const bool escape : {false, true}) {
        Send(InputEventType::SecondaryDown, PictureCentre());  // stays at once
        ASSERT_EQ(Open(), 1);
        ShowItemInfo& cub = Newest();
        EXPECT_TRUE(cub.GetLockFlag());
        // With the press frame this is 71 frames, about 1.18 s, which is past the second a panel
        // needs to stay.
        HoldLink("Phoenix", 70);
        ASSERT_EQ(Open(), 2);
        ShowItemInfo& phoenix = Newest();
        // An item link opens beside this panel, not at the press.
        EXPECT_FLOAT_EQ(phoenix.Rect().anchoredPosition.y, cub.Rect().anchoredPosition.y);
        EXPECT_FALSE(cub.UpdateFlag);  // the newest panel holds the chain
        HoldLink("Slime", 70);
        ASSERT_EQ(Open(), 3);
        // The newest panel has two entries here, matching the two panels opened before it.
        EXPECT_EQ(Newest().LinkShowItemInfos.size(), 2u);

        if (escape) {
            // The back key is read by the update hook set in the constructor, so it takes effect
            // only once a frame runs. A single one must close all three panels.
            app.Inject({InputEventType::Back, {}});
            app.RunFrame();
        } else {
            Send(InputEventType::PointerDown, {20, 20});
            Send(InputEventType::PointerUp, {20, 20});
        }
        EXPECT_EQ(Open(), 0) << (escape ? "Escape" : "a press");
        EXPECT_FALSE(cub.IsActive());
        EXPECT_FALSE(phoenix.IsActive());
    }
}

TEST_F(ShowItemInfoTest, ALinkLetGoTooEarlyClosesOnlyTheLinkedPanel) {
    Send(InputEventType::SecondaryDown, PictureCentre());
    ShowItemInfo& cub = Newest();
    // 21 frames with the press, about 0.35 s: long enough to open the linked panel, too short to
    // keep it.
    HoldLink("Phoenix", 20);
    EXPECT_EQ(Open(), 1);
    EXPECT_TRUE(cub.IsActive());
    // The first panel takes its updates back once the linked one is gone; in the chain test this
    // flag is false while a linked panel is open.
    EXPECT_TRUE(cub.UpdateFlag);
    EXPECT_FALSE(cub.ClickFlag);
}

TEST_F(ShowItemInfoTest, EscapeClosesThePanelBeforeThePopupUnderIt) {
    auto& popup = app.GetCanvas().AddChild<YesNoPopup>("YesNo", "확인", "");
    popup.Open();
    // The popup joined the canvas after the panel layer, so the layer's place among its siblings
    // is set again.
    layer->SetSiblingIndex(-1);
    // As a picture inside the popup would open it.
    ShowItemInfo* panel = OpenItemInfo(InfoSubject::Of(Item::Phoenix), {270, 480});
    ASSERT_NE(panel, nullptr);
    // No pointer is held here, so there is no long press to make the panel stay and the test asks
    // for it directly.
    panel->Stay();
    app.RunFrame();
    ASSERT_EQ(Open(), 1);
    // Each back key takes one level: the first closes the panel and leaves the popup active, the
    // second closes the popup.
    app.Inject({InputEventType::Back, {}});
    app.RunFrame();
    EXPECT_EQ(Open(), 0);
    EXPECT_TRUE(popup.IsActive());
    app.Inject({InputEventType::Back, {}});
    app.RunFrame();
    EXPECT_FALSE(popup.IsActive());
}

TEST_F(ShowItemInfoTest, ATreasurePanelLinksItsItemsAndStaysInsideTheCanvas) {
    // Presses in the four corners: the whole panel lies inside the canvas less 50 units.
    const float margin = ShowItemInfo::kCanvasMargin * 0.5f * app.CanvasScale();
    for (const Vec2 corner : {Vec2{2, 2}, Vec2{538, 2}, Vec2{2, 958}, Vec2{538, 958}}) {
        ShowItemInfo* panel = OpenItemInfo(InfoSubject::Of(Treasure::Lucky_Coin), corner);
        ASSERT_NE(panel, nullptr);
        panel->Stay();
        app.RunFrame();
        // The item token in the description written by the constructor must have become a link.
        EXPECT_NE(panel->DescriptionText->Text().find("<link="), std::string::npos);
        const engine::RectF box = panel->ScreenBounds();
        // Half a pixel of slack on each edge absorbs rounding in the layout.
        EXPECT_GE(box.x, margin - 0.5f);
        EXPECT_GE(box.y, margin - 0.5f);
        EXPECT_LE(box.x + box.w, 540 - margin + 0.5f);
        EXPECT_LE(box.y + box.h, 960 - margin + 0.5f);
        EXPECT_FLOAT_EQ(panel->Group->GroupAlpha(), 1.0f);
        // Closes the panel before the next corner, and fails if there was none to close.
        ASSERT_TRUE(ShowItemInfo::CloseNewest());
    }
    // In the middle the panel sits 125 units beside the press: left of it on the right half.
    ShowItemInfo* panel = OpenItemInfo(InfoSubject::Of(Treasure::Lucky_Coin), {300, 480});
    ASSERT_NE(panel, nullptr);
    // Anchored positions count canvas units from the middle, so the press is shifted by 270 and
    // divided by the scale. At a scale of 0.5 this gives 60 - 125 = -65.
    EXPECT_NEAR(panel->Rect().anchoredPosition.x, (300 - 270) / app.CanvasScale() - ShowItemInfo::Move_X,
                0.5f);
    panel = OpenItemInfo(InfoSubject::Of(Treasure::Lucky_Coin), {240, 480});
    ASSERT_NE(panel, nullptr);
    // The mirrored press, 30 pixels left of the middle: at the same scale -60 + 125 = 65, so the
    // panel now lies to the right.
    EXPECT_NEAR(panel->Rect().anchoredPosition.x, (240 - 270) / app.CanvasScale() + ShowItemInfo::Move_X,
                0.5f);
    // Nothing to explain, nothing opens.
    EXPECT_EQ(OpenItemInfo(InfoSubject{}, {240, 480}), nullptr);
}
