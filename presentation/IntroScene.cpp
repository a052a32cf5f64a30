#include "presentation/IntroScene.h"

#include "presentation/GameQuitPopup.h"
#include "presentation/GameSettings.h"
#include "presentation/IntroAnimationManager.h"
#include "presentation/IntroSignIn.h"
#include "presentation/Intro_InvenPopup.h"
#include "presentation/Intro_OptionPopup.h"
#include "presentation/LoadGamePopup.h"
#include "presentation/MainScene.h"
#include "presentation/QuestPopup.h"
#include "presentation/SceneStyle.h"
#include "presentation/SelectJobPopup.h"
#include "presentation/ShowItemInfo.h"
#include "presentation/SlotLook.h"
#include "presentation/SoundManager.h"
#include "presentation/TutorialPopup.h"
#include "presentation/TutorialScene.h"
#include "presentation/UIManager.h"

#include "controller/StageGameManager.h"
#include "engine/ui/Application.h"

#include <string>

using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0.0f};

struct Decoration {
    const char* sprite;
    Vec2 anchor;
    Vec2 position;
    float size;
    float rotation;
    float alpha;
};

// Coins spilling in from the edges of the screen.
constexpr Decoration kCoins[] = {
    {"emoji:🪙", {0.0f, 1.0f}, {40, -120}, 170, 18, 1.0f},
    {"emoji:💰", {1.0f, 1.0f}, {-70, -330}, 190, -14, 1.0f},
    {"emoji:🪙", {1.0f, 0.0f}, {-40, 250}, 150, -24, 1.0f},
    {"emoji:🪙", {0.0f, 0.0f}, {60, 140}, 130, 30, 1.0f},
    {"emoji:💎", {0.0f, 0.0f}, {190, 40}, 100, -16, 1.0f},
};

struct Star {
    Vec2 anchor;
    Vec2 position;
    float size;
    float alpha;
};

// Twinkles in the night sky.
constexpr Star kStars[] = {
    {{0.5f, 1.0f}, {-330, -110}, 40, 0.5f}, {{0.5f, 1.0f}, {300, -90}, 28, 0.4f},
    {{0.5f, 1.0f}, {420, -560}, 34, 0.35f}, {{0.5f, 1.0f}, {-450, -600}, 30, 0.3f},
    {{0.5f, 0.0f}, {-380, 500}, 36, 0.3f},  {{0.5f, 0.0f}, {420, 560}, 30, 0.35f},
    {{0.5f, 0.0f}, {300, 120}, 44, 0.45f},  {{0.5f, 0.0f}, {-170, 230}, 26, 0.3f},
};

void AddDecorations(engine::Node& root) {
    for (const Star& star : kStars) {
        auto& label = AddLabel(root, "Star", "★", star.size, palette::kGold.WithAlpha(star.alpha));
        label.SetRect(RectTransform::Pinned(star.anchor, star.position, {star.size * 2, star.size * 2}));
        label.Rect().pivot = {0.5f, 0.5f};
    }
    for (const Decoration& d : kCoins) {
        auto& picture = root.AddChild<engine::Image>("Coin");
        picture.SetRect(RectTransform::Pinned(d.anchor, d.position, {d.size, d.size}));
        picture.Rect().pivot = {0.5f, 0.5f};
        picture.Rect().rotation = d.rotation;
        picture.SetSprite(d.sprite);
        picture.SetPreserveAspect(true);
        picture.SetColor(engine::Color::White().WithAlpha(d.alpha));
        picture.SetRaycastTarget(false);
    }
}

void AddTitle(engine::Node& root) {
    auto& brand = AddLabel(root, "Brand", "R E E L   D E B T", 44, palette::kGold, engine::FontWeight::Bold);
    brand.SetRect(RectTransform::Pinned(kTop, {0, -250}, {900, 70}));

    auto& title = AddLabel(root, "Title", "빚 갚는 슬롯", 150, palette::kCream, engine::FontWeight::Bold);
    title.SetRect(RectTransform::Pinned(kTop, {0, -330}, {1040, 200}));
    title.Style().outlineWidth = 9;
    title.Style().outlineColor = palette::kOutline;
    title.Style().shadowOffset = {0, -14};
    title.Style().shadowColor = engine::Color::Hex(0x0B0620, 200);

    auto& subtitle =
        AddLabel(root, "Subtitle", "슬롯을 돌려 골드를 모으고, 빚을 갚으세요", 44, palette::kTextMuted);
    subtitle.SetRect(RectTransform::Pinned(kTop, {0, -560}, {1000, 70}));
}

// The machine under the title: a window of 14 picture slots in two rows of seven, where the
// demonstration plays. Hands the demonstration the slots' pictures and frames, left to right along
// the top row, then the bottom row.
void AddMachine(engine::Node& root, IntroAnimationManager& demo) {
    auto& machine = AddPanel(root, "Machine", RectTransform::Pinned(kCentre, {0, -5}, {1000, 400}), 64);
    machine.SetOutline(palette::kGold, 8);

    // Marquee lights along the top edge, gold and ruby by turns.
    for (int i = 0; i < 11; ++i) {
        auto& light = machine.AddChild<engine::Image>("Light");
        light.SetRect(RectTransform::Pinned({0.5f, 1.0f}, {-400.0f + i * 80.0f, -34}, {26, 26}));
        light.Rect().pivot = {0.5f, 0.5f};
        light.SetRoundedFill(13);
        light.SetColor(i % 2 ? palette::kRuby : palette::kGold);
        light.SetRaycastTarget(false);
    }

    constexpr int kColumns = 7;
    constexpr float kCell = IntroAnimationManager::kCellSize, kGap = 6;
    auto& window = machine.AddChild<engine::Image>("Window");
    window.SetRect(
        RectTransform::Pinned(kCentre, {0, -24}, {kColumns * (kCell + kGap) + 18, 2 * kCell + kGap + 24}));
    window.SetRoundedFill(30);
    window.SetColor(palette::kCream);
    window.SetOutline(engine::Color::Hex(0xE2C98F), 4);
    window.SetRaycastTarget(false);

    for (size_t slot = 0; slot < IntroAnimationManager::kSlotCount; ++slot) {
        const int column = static_cast<int>(slot) % kColumns;
        const int row = static_cast<int>(slot) / kColumns;
        const Vec2 at{(column - (kColumns - 1) / 2.0f) * (kCell + kGap), (0.5f - row) * (kCell + kGap)};
        // The place shows only under a treasure; the demonstration dresses both for what they hold.
        auto& place = window.AddChild<engine::Image>("Place_" + std::to_string(slot));
        place.SetRect(RectTransform::Pinned(kCentre, at, {kCell, kCell}));
        place.SetRoundedFill(24);
        place.SetRaycastTarget(false);
        place.SetActive(false);
        auto& cell = window.AddChild<engine::Image>("Slot_" + std::to_string(slot));
        cell.SetRect(RectTransform::Pinned(kCentre, at, {kCell, kCell}));
        cell.SetRoundedFill(24);
        cell.SetColor(IntroAnimationManager::kItemCellColor);
        cell.SetRaycastTarget(false);
        auto& picture = cell.AddChild<engine::Image>("Picture");
        const float size = IntroAnimationManager::kItemPictureSize;
        picture.SetRect(RectTransform::Pinned(kCentre, {0, 0}, {size, size}));
        picture.SetPreserveAspect(true);
        picture.SetRaycastTarget(false);
        demo.IntroImages[slot] = &picture;
        demo.IntroFrames[slot] = {&place, &cell};
    }

    auto& plate = AddPanel(root, "Marquee", RectTransform::Pinned(kCentre, {0, 212}, {380, 96}), 48);
    plate.SetColor(palette::kRubyDeep);
    plate.SetOutline(palette::kGold, 6);
    AddLabel(plate, "Label", "JACKPOT", 50, palette::kCream, engine::FontWeight::Bold);
}

}  // namespace

IntroScene::IntroScene(IntroAnimationScript animation) : animation_(std::move(animation)) {}
IntroScene::~IntroScene() = default;

void IntroScene::Load(engine::Application& app) {
    IntroManager::FirstStart();
    ui_ = std::make_unique<UIManager>(app.Tasks());
    ui_->MainCanvas = &app.GetCanvas();
    engine::Node& root = Root();
    AddBackground(root);
    AddDecorations(root);
    AddTitle(root);
    // The demonstration starts with the scene and stops with it (its tasks belong to it).
    demo_ = &root.AddChild<IntroAnimationManager>(app.Tasks(), [&app] {
        if (const UIManager* ui = UIManager::Instance()) return ui->GetCanvasMultiple_ByBaseSize();
        return engine::Vec2{app.CanvasScale(), app.CanvasScale()};
    });
    AddMachine(root, *demo_);
    demo_->Setting(animation_);
    demo_->Play();
    // The demonstration is the title's only motion of its own; a few pictures a second show it
    // well enough, and a title left open then costs little (a press is still drawn at once).
    app.SetAmbientDrawRate(kAmbientDrawRate);

    auto& start = *(start_ = &AddGoldButton(root, "StartButton", "게임 시작",
                                            RectTransform::Pinned(kCentre, {0, -500}, {640, 170}), 70));
    start.onClick.AddListener([this] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SFX::Coin_1);
        manager_.ClickGameStart();
    });

    // The tutorial can be played again at any time, not only when it is offered.
    auto& tutorial = root.AddChild<engine::Button>("TutorialButton");
    tutorial.SetRect(RectTransform::Pinned({0.0f, 1.0f}, {40, -40}, {300, 112}));
    tutorial.SetRoundedFill(56);
    tutorial.SetColor(palette::kPanelEdge);
    tutorial.SetOutline(palette::kGold, 4);
    AddLabel(tutorial, "Label", "튜토리얼", 42, palette::kCream, engine::FontWeight::Bold);
    tutorial.onClick.AddListener([&app] { app.Scenes().Load(TutorialScene::kName); });

    tutorialPopup_ = &root.AddChild<TutorialPopup>(
        StageGameManager::AccessPlayerData(),
        [&app](std::string_view scene) { app.Scenes().Load(std::string(scene)); });

    auto& version = AddLabel(root, "Version", "v" REELDEBT_VERSION, 30, palette::kTextMuted);
    version.SetRect(RectTransform::Pinned(kBottom, {0, 60}, {400, 50}));

    auto& hint =
        AddLabel(root, "StartHint", "Enter 또는 Space 키로도 시작할 수 있어요", 30, palette::kTextMuted);
    hint.SetRect(RectTransform::Pinned(kCentre, {0, -630}, {900, 44}));

    auto& option = AddRoundButton(root, "OptionButton", "emoji:⚙️",
                                  RectTransform::Pinned({1.0f, 1.0f}, {-40, -40}, {112, 112}),
                                  SlotLook::kSmallPictureSize);
    option.onClick.AddListener([this] {
        if (options_) options_->Open();
    });
    auto& quests = AddRoundButton(root, "QuestButton", "emoji:📜",
                                  RectTransform::Pinned({1.0f, 1.0f}, {-172, -40}, {112, 112}),
                                  SlotLook::kSmallPictureSize);
    quests.onClick.AddListener([this] {
        if (questPopup_) questPopup_->Open();
    });

    // Every item and treasure of the game, each job's own locked until the job's level reaches it.
    auto& collection = AddRoundButton(root, "CollectionButton", "emoji:📖",
                                      RectTransform::Pinned({1.0f, 1.0f}, {-304, -40}, {112, 112}),
                                      SlotLook::kSmallPictureSize);
    AddLabel(collection, "Caption", "도감", 30, palette::kCream, engine::FontWeight::Bold)
        .SetRect(RectTransform::Pinned({0.5f, 0.0f}, {0, -44}, {160, 40}));
    collection.onClick.AddListener([this] {
        if (collection_) collection_->Open();
    });

    auto& popups = root.AddChild<engine::Node>("Popups");
    popups.SetRect(RectTransform::Stretched());
    options_ = &popups.AddChild<Intro_OptionPopup>("Intro_OptionPopup", StageGameManager::AccessPlayerData());
    const auto loadMainScene = [&app] { app.Scenes().Load(MainScene::kName); };
    auto& selectJob = popups.AddChild<SelectJobPopup>();
    selectJob.LoadMainScene = loadMainScene;
    auto& loadGame = popups.AddChild<LoadGamePopup>();
    loadGame.SelectGameModePopup = &selectJob;
    loadGame.LoadMainScene = loadMainScene;
    manager_.GameModePopup = &selectJob;
    manager_.LoadPopup = &loadGame;
    ui_->QuitPopup = &popups.AddChild<GameQuitPopup>("QuitPopup", [&app] { app.Quit(); });
    questPopup_ = &popups.AddChild<QuestPopup>(
        "QuestPopup", StageGameManager::AccessPlayerData().PlayerQuestData, app.Input());
    collection_ = &popups.AddChild<Intro_InvenPopup>(StageGameManager::AccessPlayerData());
    // The item pictures of the quest descriptions and the collection explain themselves over
    // every popup.
    infoPanels_ = ShowItemInfoPopup_ObjectPool::AddLayer(root, app, *ui_);

    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(BGM::Intro);

    // Last, so the sign-in popup lies over everything of the title screen.
    signIn_ = std::make_unique<IntroSignIn>(
        app, root,
        [this] {
            if (tutorialPopup_) tutorialPopup_->Open();
        },
        [this] {
            if (questPopup_) questPopup_->Open();
        });
    manager_.LoginManager = &signIn_->Manager();
    signIn_->Start();
}

void IntroScene::Update(engine::Application& app, float dt) {
    if (signIn_) signIn_->Update();
    if (!ui_) return;
    ui_->Transitions = GameSettings::Instance().Speed() == 1;
    ui_->Tick(dt);
    ui_->Update(app.Input());
    RenewQuestsWhenDue();
    // Under a popup the demonstration rests between its steps, and the screen with it.
    if (demo_) demo_->Hold(!ui_->OpenPopups.empty());
    if (app.Input().ConfirmPressed() && ui_->OpenPopups.empty() && start_) start_->onClick.Invoke();
}

void IntroScene::RenewQuestsWhenDue() {
    // A day that begins while the title is shown brings its quests there and then, as entering
    // the title would, so an empty box never counts down to a zero that stays. Only over the bare
    // title or the quest popup itself: never in front of a choice under way, nor under the
    // sign-in (which draws them as it ends).
    if (!questPopup_ || !ui_) return;
    const std::vector<PopupBase*>& open = ui_->OpenPopups;
    if (!open.empty() && !(open.size() == 1 && open.back() == questPopup_)) return;
    if (IntroSignIn::RenewDailyQuests()) questPopup_->Open();
}

void IntroScene::Unload(engine::Application& app) {
    app.SetAmbientDrawRate(0.0f);
    manager_ = IntroManager();
    signIn_.reset();
    infoPanels_.reset();
    ui_.reset();
}
