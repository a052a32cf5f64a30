#include "presentation/MainScene.h"

#include "presentation/IntroScene.h"
#include "presentation/SceneStyle.h"

#include "engine/ui/Application.h"

using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr int kReels = 5;
constexpr int kRows = 4;

void AddTopBar(engine::Node& root, engine::Application& app) {
    auto& bar = AddPanel(root, "TopBar", RectTransform::Pinned(kTop, {0, -40}, {1010, 150}), 44);

    auto& back = bar.AddChild<engine::Button>("BackButton");
    back.SetRect(RectTransform::Pinned({0.0f, 0.5f}, {24, 0}, {210, 102}));
    back.SetRoundedFill(51);
    back.SetColor(palette::kPanelEdge);
    back.SetOutline(engine::Color::Hex(0x6C5BB0), 4);
    AddLabel(back, "Label", "◀ 뒤로", 42, palette::kTextLight, engine::FontWeight::Bold);
    back.onClick.AddListener([&app] { app.Scenes().Load(IntroScene::kName); });

    auto& title = AddLabel(bar, "Title", "스테이지", 56, palette::kCream, engine::FontWeight::Bold);
    title.SetRect(RectTransform::Pinned(kCentre, {0, 0}, {440, 100}));

    auto& gold = bar.AddChild<engine::Image>("GoldBadge");
    gold.SetRect(RectTransform::Pinned({1.0f, 0.5f}, {-24, 0}, {210, 86}));
    gold.SetRoundedFill(43);
    gold.SetColor(palette::kOutline);
    gold.SetRaycastTarget(false);
    auto& coin = gold.AddChild<engine::Image>("Coin");
    coin.SetRect(RectTransform::Pinned({0.0f, 0.5f}, {14, 0}, {60, 60}));
    coin.SetSprite("emoji:🪙");
    coin.SetPreserveAspect(true);
    coin.SetRaycastTarget(false);
    auto& amount = AddLabel(gold, "Amount", "0", 44, palette::kGold, engine::FontWeight::Bold);
    amount.SetRect(RectTransform::Stretched(80, 0, 20, 0));
    amount.Style().align = engine::TextAlign::Right;
}

void AddSlotFrame(engine::Node& root) {
    auto& frame = AddPanel(root, "SlotFrame", RectTransform::Pinned(kCentre, {0, 160}, {1000, 820}), 56);
    frame.SetOutline(palette::kGold, 8);
    constexpr float kCell = 172, kGap = 14;
    const float left = -(kReels - 1) * (kCell + kGap) * 0.5f;
    const float top = (kRows - 1) * (kCell + kGap) * 0.5f;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kReels; ++x) {
            auto& slot = frame.AddChild<engine::Image>("Slot");
            slot.SetRect(RectTransform::Pinned(kCentre, {left + x * (kCell + kGap), top - y * (kCell + kGap)}, {kCell, kCell}));
            slot.Rect().pivot = {0.5f, 0.5f};
            slot.SetRoundedFill(28);
            slot.SetColor(palette::kCream.WithAlpha(0.1f));
            slot.SetOutline(palette::kCream.WithAlpha(0.16f), 3);
            slot.SetRaycastTarget(false);
        }
    }
    auto& note = AddLabel(root, "Note", "새 게임을 준비하고 있어요", 44, palette::kTextMuted);
    note.SetRect(RectTransform::Pinned(kCentre, {0, -340}, {1000, 70}));
}

}  // namespace

void MainScene::Load(engine::Application& app) {
    engine::Node& root = Root();
    AddBackground(root);
    AddTopBar(root, app);
    AddSlotFrame(root);

    auto& spin = AddGoldButton(root, "SpinButton", "스핀", RectTransform::Pinned(kCentre, {0, -600}, {520, 170}), 76);
    // Nothing to spin yet: shown locked, in the panel's colours.
    spin.SetInteractable(false);
    spin.SetColor(palette::kPanelEdge);
    spin.SetOutline(engine::Color::Hex(0x6C5BB0), 5.0f);
    spin.SetDropShadow(palette::kPanel, {0.0f, -14.0f});
    if (auto* label = dynamic_cast<engine::Label*>(spin.Find("Label"))) label->SetColor(palette::kTextMuted);

    if (const engine::SoundClip* music = app.GetAudio().Clip("Main")) app.GetAudio().Music().Play(*music);
}

void MainScene::Update(engine::Application& app, float) {
    if (app.Input().BackPressed()) app.Scenes().Load(IntroScene::kName);
}
