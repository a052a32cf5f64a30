/*
 * Puts the run screen together, joins its widgets to the run controller and keeps them current
 * each frame. Load builds in order of need: the presenters, the controller that draws through
 * them, the popups that read the controller, then the visible parts, and last it starts the run.
 * Plain pointers between these objects are filled in as the parts appear, so several callbacks
 * test them when called. Update polls the spin flag and the run data to drive the button, clock,
 * highlights and counters. Unload saves a run that is between steps.
 */
#include "presentation/MainScene.h"

#include "catalogue/GameContent.h"
#include "catalogue/ItemData.h"
#include "catalogue/ItemManager.h"
#include "catalogue/JobData.h"
#include "controller/StageGameManager.h"
#include "economy/TaxDesk.h"
#include "engine/ui/Application.h"
#include "presentation/EffectManager.h"
#include "presentation/EndStoryPopup.h"
#include "presentation/GameQuitPopup.h"
#include "presentation/GameSettings.h"
#include "presentation/GoldUIManager.h"
#include "presentation/IntroScene.h"
#include "presentation/InvenPopup.h"
#include "presentation/ItemUIManager.h"
#include "presentation/MainUI.h"
#include "presentation/NoAdsPopup.h"
#include "presentation/OptionPopup.h"
#include "presentation/PanelArt.h"
#include "presentation/RemovePopup.h"
#include "presentation/ResultPopup.h"
#include "presentation/RunPopups.h"
#include "presentation/SceneStyle.h"
#include "presentation/SelectItemPopup.h"
#include "presentation/SelectTreasurePopup.h"
#include "presentation/ShowItemInfo.h"
#include "presentation/SlotEffectPlayer.h"
#include "presentation/SlotLook.h"
#include "presentation/SlotView.h"
#include "presentation/SoundManager.h"
#include "presentation/StoryPopup.h"
#include "presentation/TaxPopup.h"
#include "presentation/TreasureRowView.h"
#include "presentation/UIManager.h"
#include "presentation/YesNoPopup.h"
#include "run/StageGameData.h"

#include <string>

using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kReelWindowWidth = 196.0f;
constexpr float kReelWindowHeight = 800.0f;  // four rows of 200 units
constexpr float kSpinY = -720.0f;
constexpr engine::Color kCoveredText = engine::Color::Hex(0x8EF0A8);

engine::Image& AddPill(engine::Node& parent, const char* name, const RectTransform& rect, engine::Color fill,
                       engine::Color edge) {
    auto& pill = parent.AddChild<engine::Image>(name);
    pill.SetRect(rect);
    // A radius of half the height makes the ends half circles: a pill 104 units high gets a radius
    // of 52.
    pill.SetRoundedFill(rect.sizeDelta.y * 0.5f);
    pill.SetColor(fill);
    pill.SetOutline(edge, 4);
    return pill;
}

engine::Image& AddIcon(engine::Node& parent, const char* name, const std::string& sprite,
                       const RectTransform& rect) {
    auto& icon = parent.AddChild<engine::Image>(name);
    icon.SetRect(rect);
    icon.SetSprite(sprite);
    return icon;
}

}  // namespace

MainScene::MainScene() = default;

MainScene::~MainScene() {
    // The run controller's tasks touch the views; it goes before them.
    game_.reset();
}

void MainScene::Load(engine::Application& app) {
    engine::Scheduler& scheduler = app.Tasks();
    art_ = std::make_unique<PanelArt>();
    ui_ = std::make_unique<UIManager>(scheduler);
    ui_->MainCanvas = &app.GetCanvas();
    // The controller is made further down, so the callback tests game_ for the time before that
    // and for the time after Unload.
    ui_->QuitBlocked = [this] { return game_ && game_->SlotMachine.GetNowSpinFlag(); };

    engine::Node& root = Root();
    AddBackground(root);

    // The views the run controller needs exist before it: the presenters are made here and laid
    // out further below, over everything but the popups.
    gold_ = &root.AddChild<GoldUIManager>(scheduler);
    items_ = &root.AddChild<ItemUIManager>();
    for (engine::Node* layer : {static_cast<engine::Node*>(gold_), static_cast<engine::Node*>(items_)}) {
        // The Machine node is pinned at the same point, so the item boxes' start positions count
        // from the middle of the machine.
        layer->Rect().anchoredPosition = kMachineCentre;
    }
    ui_->GoldUiManager = gold_;
    ui_->ItemUIManager = items_;

    // Created this early because RunPopups needs a parent for its popups. The layer is moved to
    // the front once the rest of the screen exists.
    auto& popupLayer = root.AddChild<engine::Node>("Popups");
    popupLayer.SetRect(RectTransform::Stretched());

    RunPopups::Hooks hooks;
    hooks.openIntroScene = [&app] { app.Scenes().Load(IntroScene::kName); };
    hooks.playBGM = [](BGM music) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(music);
    };
    hooks.refreshGold = [this] { gold_->UpdateGoldText(); };
    hooks.openNoAds = [this] {
        // NoAdsPopup is filled in by BuildPopups, after this hook is made, so it is looked up at
        // the call.
        if (ui_->NoAdsPopup) ui_->NoAdsPopup->Open();
    };
    if (EffectManager* manager = EffectManager::Instance()) {
        effects_ = std::make_unique<SlotEffectPlayer>(
            *manager,
            [this](const Slot& slot) -> engine::Node* {
                // Looked up when an effect plays, not now: the slot views do not exist until
                // BuildMachine has run. A slot without a view gives null.
                SlotView* view = ViewOf(slot);
                return view ? &view->Body() : nullptr;
            },
            [this](const TreasureSlot& cell) -> engine::Node* {
                if (!treasureRow_) return nullptr;
                for (size_t i = 0; i < treasureRow_->CellCount(); ++i) {
                    // Cells are matched by address, so the effect lands on the view of this very
                    // treasure slot and not on one with equal contents.
                    if (&treasureRow_->Cell(i).Model() == &cell) return &treasureRow_->Cell(i).Body();
                }
                return nullptr;
            });
    } else {
        // Without an effect manager a silent player takes its place, so the controller gets a
        // valid effects pointer in both cases.
        effects_ = std::make_unique<SilentEffectPlayer>();
    }
    ::SlotViews views;
    // The views are handed over as plain pointers. The scene keeps owning the effect player and
    // the saver, so both must outlive the controller.
    views.effects = effects_.get();
    views.gold = gold_;
    views.items = items_;
    views.saver = &saver_;
    // The popups draw from the controller, so they are made after it and handed to it.
    game_ = std::make_unique<StageGameManager>(scheduler, views);
    popups_ = std::make_unique<RunPopups>(popupLayer, *game_, std::move(hooks));
    game_->SetPopups(*popups_);
    ui_->SelectItemPopup = &popups_->ItemOffer();
    ui_->SelectTreasurePopup = &popups_->TreasureOffer();
    ui_->TaxPopup = &popups_->Tax();
    ui_->StoryPopup = &popups_->Story();
    ui_->EndStoryPopup = &popups_->EndStory();
    ui_->ResultPopup = &popups_->Result();
    popups_->Tax().CounterWorldPosition = [this] {
        // The counter label is made later, in BuildTopBar, so its position is asked for at the
        // call; without a label the origin is returned.
        return gold_ && gold_->MainGoldText ? gold_->MainGoldText->WorldPosition() : engine::Vec2{};
    };

    for (SlotReel& reel : game_->SlotMachine.Reels) reel.rollEveryFrame = true;

    BuildMachine(root);
    BuildTopBar(root, app);
    BuildBottom(root);
    // The presenters draw over the machine and the counter they fly into; popups over all.
    gold_->SetSiblingIndex(int(root.Children().size()) - 1);
    // The order of these moves counts. With ten children the gold presenter goes to index 9 and
    // the items to 8, just below it; moving the popup layer to 9 afterwards puts it over both.
    items_->SetSiblingIndex(int(root.Children().size()) - 2);
    BuildPopups(root, app);
    popupLayer.SetSiblingIndex(int(root.Children().size()) - 1);
    infoPanels_ = ShowItemInfoPopup_ObjectPool::AddLayer(root, app, *ui_);

    // If the content check fails, the screen stays built but the run is not started.
    if (!game_->CheckContent()) return;
    // Started last, when the views, the HUD and the popups that the run may call on are in place.
    game_->Start();
    gold_->UpdateGoldText();
}

void MainScene::Unload(engine::Application& app) {
    // The speed is the run screen's: the title and every other scene keep the written pace.
    app.Tasks().SetTimeScale(1.0f);
    // Leaving the scene (also when the game quits): a run between spins is saved as it stands;
    // one in the middle of a spin, or of a skip treasure's destruction at the tax, keeps its last
    // save from before, because a step half done is no state a run can be resumed in.
    const bool midStep =
        game_ && (game_->SlotMachine.GetNowSpinFlag() || (popups_ && popups_->Tax().Desk().Busy()));
    // The save must come before the reset below, which destroys the controller it goes through.
    if (game_ && !midStep) game_->SaveRun();
    // From here on Update returns at once, because it tests game_ first.
    game_.reset();
    popups_.reset();
}

// ---- Building ----------------------------------------------------------------------------

void MainScene::BuildTopBar(engine::Node& root, engine::Application& app) {
    auto& bar = AddPanel(root, "TopBar", RectTransform::Pinned(kTop, {0, -36}, {1016, 148}), 46);

    auto& option =
        AddRoundButton(bar, "OptionButton", "emoji:⚙️",
                       RectTransform::Pinned({0.0f, 0.5f}, {22, 0}, {112, 112}), SlotLook::kSmallPictureSize);
    option.onClick.AddListener([this] {
        // options_ is set by BuildPopups, after the top bar is built, hence the test at the click.
        if (options_) options_->Open();
    });

    // These defaults stay when no content is installed or the run's job is not in it. A job that
    // is found but has no picture of its own replaces just the name.
    std::string jobName = "빚쟁이";
    std::string jobImage = "emoji:🎰";
    if (const auto& content = GameContent::Installed()) {
        const auto found = content->JobDatas.find(StageGameManager::AccessGameData().NowJob);
        if (found != content->JobDatas.end()) {
            jobName = found->second.Name;
            if (!found->second.Image.IsNone()) jobImage = found->second.Image.text;
        }
    }
    AddIcon(bar, "JobImage", jobImage,
            RectTransform::Pinned({0.0f, 0.5f}, {164, 0}, SlotLook::kSmallPictureSize));
    auto& job = AddLabel(bar, "JobName", jobName, 44, palette::kCream, engine::FontWeight::Bold);
    job.SetRect(RectTransform::Pinned({0.0f, 0.5f}, {256, 0}, {300, 80}));
    job.Style().align = engine::TextAlign::Left;
    job.Style().wrap = false;

    auto& goldPill = AddPill(bar, "GoldCounter", RectTransform::Pinned({1.0f, 0.5f}, {-22, 0}, {380, 104}),
                             palette::kOutline, palette::kGoldDeep);
    auto& counter = AddLabel(goldPill, "MainGoldText", "", 56, palette::kGold, engine::FontWeight::Bold);
    counter.SetRect(RectTransform::Stretched(24, 0, 30, 0));
    counter.Style().align = engine::TextAlign::Right;
    counter.Style().wrap = false;
    // The presenter writes the gold amount into this label, so Load calls UpdateGoldText only
    // after the bar is built.
    gold_->MainGoldText = &counter;

    // The marquee under the bar: the turns left until the next instalment and what it costs.
    auto& marquee = AddPanel(root, "Marquee", RectTransform::Pinned(kTop, {0, -204}, {640, 150}), 75);
    marquee.SetColor(palette::kRubyDeep);
    marquee.SetOutline(palette::kGold, 6);
    marquee.SetDropShadow(engine::Color::Hex(0x7A1E2A), {0, -10});
    auto& last = AddLabel(marquee, "LastText", "", 54, palette::kCream, engine::FontWeight::Bold);
    last.SetRect(RectTransform::Stretched(0, 60, 0, 12));
    last.Style().outlineWidth = 2;
    last.Style().outlineColor = engine::Color::Hex(0x7A1E2A);
    last.Style().shadowOffset = {0, -4};
    last.Style().shadowColor = engine::Color::Hex(0x5A1020, 170);
    // Made empty; Update writes the text on the first frame because it differs from the empty one.
    nextTaxText_ = &AddLabel(marquee, "NextTax", "", 32, palette::kCream);
    nextTaxText_->SetRect(RectTransform::Pinned({0.5f, 0.0f}, {0, 26}, {600, 40}));

    // Under the marquee: how much gold the next instalment still wants, or that it is covered.
    // It hangs on the marquee's lower edge, clear of the machine's lights.
    auto& debt = AddPill(root, "DebtLine", RectTransform::Pinned(kTop, {0, -334}, {520, 48}),
                         palette::kOutline, palette::kGold);
    debtText_ = &AddLabel(debt, "Text", "", 30, palette::kCream, engine::FontWeight::Bold);
    debtText_->Style().wrap = false;

    // BuildBottom and BuildPopups set further pointers on the HUD without testing it, so the top
    // bar has to be built before them.
    hud_ = &root.AddChild<MainUI>(*game_);
    hud_->LastText = &last;
    (void)app;
}

void MainScene::BuildMachine(engine::Node& root) {
    auto& machine = root.AddChild<engine::Node>("Machine");
    machine.SetRect(RectTransform::Pinned(kCentre, kMachineCentre, {0, 0}));

    // The gold rim is drawn as corners and bars around the face rather than as a gold panel under
    // it: the face is the largest area of the screen and is filled only once.
    constexpr Vec2 kFrameSize{1048, 872};
    constexpr float kRim = 8, kFrameRadius = 58;
    auto& frame = machine.AddChild<engine::Node>("Frame");
    frame.SetRect(RectTransform::Pinned(kCentre, {0, 0}, kFrameSize));
    // Each corner is a full disc 116 units across. The face is added later and covers the inner
    // part, so just the rim's curve remains visible.
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        auto& round = frame.AddChild<engine::Image>("Corner");
        round.SetRect(RectTransform::Pinned(corner, {0, 0}, {2 * kFrameRadius, 2 * kFrameRadius}));
        round.SetRoundedFill(kFrameRadius);
        round.SetColor(palette::kGold);
    }
    for (const bool horizontal : {true, false}) {
        for (const float side : {0.0f, 1.0f}) {
            auto& bar = frame.AddChild<engine::Image>("Rim");
            const Vec2 anchor = horizontal ? Vec2{0.5f, side} : Vec2{side, 0.5f};
            // The bars stop where the corner discs take over: 1048 - 116 = 932 units along the top
            // and bottom, 872 - 116 = 756 at the sides.
            const Vec2 size = horizontal ? Vec2{kFrameSize.x - 2 * kFrameRadius, kRim}
                                         : Vec2{kRim, kFrameSize.y - 2 * kFrameRadius};
            bar.SetRect(RectTransform::Pinned(anchor, {0, 0}, size));
            bar.SetColor(palette::kGold);
        }
    }
    auto& face = frame.AddChild<engine::Image>("Face");
    face.SetRect(RectTransform::Stretched(kRim, kRim, kRim, kRim));
    // The face is inset by the rim's 8 units, so its radius is 58 - 8 = 50. That keeps both curves
    // around one centre and the rim equally wide at the corners.
    face.SetRoundedFill(kFrameRadius - kRim);
    face.SetColor(palette::kReelFace);
    // Thin rules between the reels.
    for (int i = 1; i < SlotMachine::Machine_X_Size; ++i) {
        auto& rule = machine.AddChild<engine::Image>("Rule");
        // Counts from the middle of the machine: with five reels, rule 1 would stand at (1 - 2.5)
        // = -1.5 spacings, halfway between the first two reels.
        const float x = (float(i) - SlotMachine::Machine_X_Size * 0.5f) * SlotMachine::kReelSpacing;
        rule.SetRect(RectTransform::Pinned(kCentre, {x, 0}, {4, kReelWindowHeight}));
        rule.SetColor(palette::kPanelEdge);
        rule.SetRaycastTarget(false);
    }
    // Marquee lights along the top and bottom edges, gold and ruby by turns.
    for (const float y : {418.0f, -418.0f}) {
        for (int i = 0; i < 13; ++i) {
            auto& light = machine.AddChild<PaintedPanel>(*art_, "Light");
            // Thirteen lights 80 units apart run from -480 to 480, so the row is centred, and it
            // begins and ends in gold.
            light.SetRect(RectTransform::Pinned(kCentre, {-480.0f + float(i) * 80.0f, y}, {18, 18}));
            const engine::Color colour = i % 2 ? palette::kRuby : palette::kGold;
            light.SetLook(colour, colour, 0, 9);
        }
    }

    for (SlotReel& reel : game_->SlotMachine.Reels) {
        // Taken from the model's first slot, so the window stands where the controller places that
        // reel.
        const float x = reel.Slots[0].PositionX;
        // The frame's face is the reels' night blue: a window only clips its strip.
        auto& window = machine.AddChild<engine::Node>("Reel");
        window.SetRect(RectTransform::Pinned(kCentre, {x, 0}, {kReelWindowWidth, kReelWindowHeight}));
        window.SetClipChildren(true);
        for (Slot& slot : reel.Slots) {
            SlotView& view = window.AddChild<SlotView>(slot, *art_, palette::kReelFace);
            slotViews_.push_back(&view);
            // The views and this map refer to the slots by address, so the reels' slots must stay
            // where they are in memory while the scene uses them.
            viewOfSlot_[&slot] = &view;
        }
        // Shade at both ends, so the strip reads as a turning drum.
        for (const bool top : {true, false}) {
            // Added after the slot views, so it draws over them.
            auto& shade = window.AddChild<engine::Image>("Shade");
            shade.SetRect(RectTransform::Pinned({0.5f, top ? 1.0f : 0.0f}, {0, 0}, {kReelWindowWidth, 70}));
            const engine::Color dark = engine::Color::Hex(0x0B0620, 150);
            const engine::Color clear = engine::Color::Hex(0x0B0620, 0);
            // Both colours are the same but for their alpha, 150 and 0, so the shade fades without
            // changing its tint. The order is swapped for the lower one, so that each fades
            // towards the middle.
            shade.SetGradient(top ? dark : clear, top ? clear : dark);
        }
    }

    treasureRow_ = &machine.AddChild<TreasureRowView>(game_->SlotMachine.TreasureSlotManager);
}

void MainScene::BuildBottom(engine::Node& root) {
    spin_ = &AddGoldButton(root, "SpinButton", "스핀",
                           RectTransform::Pinned(kCentre, {0, kSpinY}, {500, 180}), 84);
    // Null if the button has no such label child; RefreshSpinButton then recolours just the
    // button.
    spinLabel_ = dynamic_cast<engine::Label*>(spin_->Find("Label"));
    // The button keeps its handler even when it looks dimmed. PressSpin decides whether the press
    // counts.
    spin_->onClick.AddListener([this] { PressSpin(); });
    auto& hint = AddLabel(root, "SpinHint", "Space 키로도 돌릴 수 있어요", 30, palette::kTextMuted);
    hint.SetRect(RectTransform::Pinned(kCentre, {0, kSpinY - 130}, {700, 44}));

    // The remove-item button, left of the spin button.
    auto& remove = root.AddChild<engine::Button>("RemoveObj");
    remove.SetRect(RectTransform::Pinned(kCentre, {-392, kSpinY}, {176, 176}));
    remove.SetRoundedFill(48);
    remove.SetColor(palette::kPanelEdge);
    remove.SetOutline(engine::Color::Hex(0x6C5BB0), 5);
    remove.SetDropShadow(palette::kPanel, {0, -10});
    const ItemData& token = ItemManager::Instance().GetItemData(Item::RemoveItem);
    // A token record without a picture falls back to the emoji.
    AddIcon(remove, "Icon", token.Image.IsNone() ? std::string("emoji:🗑️") : token.Image.text,
            RectTransform::Pinned({0.5f, 1.0f}, {0, -26}, SlotLook::kSmallPictureSize));
    auto& caption = AddLabel(remove, "Caption", "제거", 32, palette::kTextLight, engine::FontWeight::Bold);
    caption.SetRect(RectTransform::Pinned({0.5f, 0.0f}, {0, 14}, {170, 44}));
    auto& tokens = AddPill(remove, "Remove_Ads_Off", RectTransform::Pinned({1.0f, 1.0f}, {22, 22}, {96, 56}),
                           palette::kGold, palette::kCream);
    auto& tokenText = AddLabel(tokens, "RemoveItemText", "", 34, palette::kInk, engine::FontWeight::Bold);
    tokenText.Style().wrap = false;
    // Takes the same corner as the token count, so the two badges would cover each other if both
    // were shown. The HUD gets pointers to both below.
    auto& ad = AddPill(remove, "Remove_Ads_On", RectTransform::Pinned({1.0f, 1.0f}, {22, 22}, {96, 56}),
                       palette::kRuby, palette::kCream);
    AddLabel(ad, "Label", "AD", 32, palette::kCream, engine::FontWeight::Bold).Style().wrap = false;
    remove.onClick.AddListener([this] { hud_->RemoveBtn(); });
    hud_->RemoveObj = &remove;
    hud_->Remove_Ads_On = &ad;
    hud_->Remove_Ads_Off = &tokens;
    hud_->RemoveItemText = &tokenText;

    // What the run owns, right of the spin button.
    auto& owned = root.AddChild<engine::Button>("Owned");
    owned.onClick.AddListener([this] {
        // The inventory popup is made in BuildPopups, after this button, so it is tested at the
        // click.
        if (inven_) inven_->Open();
    });
    owned.SetRect(RectTransform::Pinned(kCentre, {392, kSpinY}, {176, 176}));
    owned.SetRoundedFill(48);
    owned.SetColor(palette::kPanel);
    owned.SetOutline(palette::kPanelEdge, 5);
    AddIcon(owned, "Icon", "emoji:🎒",
            RectTransform::Pinned({0.5f, 1.0f}, {0, -26}, SlotLook::kSmallPictureSize));
    ownedText_ = &AddLabel(owned, "Count", "", 32, palette::kTextLight, engine::FontWeight::Bold);
    ownedText_->SetRect(RectTransform::Pinned({0.5f, 0.0f}, {0, 14}, {170, 44}));
    ownedText_->Style().wrap = false;
}

void MainScene::BuildPopups(engine::Node& root, engine::Application& app) {
    // The result of Find is used without a test: Load must have added the layer under exactly this
    // name.
    auto& layer = *root.Find("Popups");
    options_ = &layer.AddChild<OptionPopup>("OptionPopup", StageGameManager::AccessPlayerData());
    options_->SetActive(false);
    options_->SpinRunning = [this] { return game_ && game_->SlotMachine.GetNowSpinFlag(); };
    options_->LoadScene = [&app](std::string_view scene) { app.Scenes().Load(std::string(scene)); };
    // Giving up is the end of a lost run, the same as an unpaid instalment's.
    options_->OpenFailureEndStory = [this] {
        if (popups_) popups_->OpenEndStory(false);
    };
    auto& yesNo = layer.AddChild<YesNoPopup>("YesNoPopup", "확인", "");
    yesNo.SetActive(false);
    auto& noAds = layer.AddChild<NoAdsPopup>("NoAdsPopup");
    noAds.SetActive(false);
    auto& quit = layer.AddChild<GameQuitPopup>("QuitPopup", [&app] { app.Quit(); });
    quit.SetActive(false);
    ui_->YesNoPopup = &yesNo;
    ui_->NoAdsPopup = &noAds;
    ui_->QuitPopup = &quit;
    hud_->NoAdsPopup = &noAds;
    inven_ = &layer.AddChild<InvenPopup>();
    // The copied callback captures the scene, not the options popup, so it works on its own. It
    // must be set for the inventory to refuse opening during a spin.
    inven_->SpinRunning = options_->SpinRunning;
    auto& remove = layer.AddChild<RemovePopup>(*game_);
    hud_->Removepopup = &remove;
}

// ---- Every frame -------------------------------------------------------------------------

bool MainScene::CanSpin() const {
    // A spin needs a live controller, no spin under way and no open popup. The button's colour and
    // PressSpin both go by this one answer.
    return game_ && !game_->SlotMachine.GetNowSpinFlag() && ui_ && ui_->OpenPopups.empty();
}

void MainScene::PressSpin() {
    if (!CanSpin()) return;
    game_->PressSpinBtn();
}

bool MainScene::HoldQuit(engine::Application&) {
    if (!game_) return false;
    if (game_->SlotMachine.GetNowSpinFlag()) {
        // Half a spin is no state to keep: the spin ends first (in a few frames), saving itself.
        quitAfterSpin_ = true;
        // The flag is picked up by UpdateClock, which hurries the spin along and quits on the
        // first frame after it has ended.
        return true;
    }
    return false;  // between spins: Unload saves the run as it stands
}

void MainScene::FinishPresentation() {
    // Does nothing unless a spin is running and gold is being shown at that moment, so a press
    // while the reels are still turning does not speed them up.
    if (!game_ || !game_->SlotMachine.GetNowSpinFlag() || !gold_ || !gold_->Presenting()) return;
    SetHurry(true);
}

void MainScene::WatchPlacedItems() {
    if (game_->SlotMachine.GetNowSpinFlag()) {
        // A spin moves every item; what it leaves is the new picture to compare against.
        watchingPlaced_ = false;
        return;
    }
    for (SlotView* view : slotViews_) {
        // The address serves as an identity to compare and is not followed, so it does no harm if
        // the item is gone by the next frame.
        const void* item = view->Model().StageItem.get();
        // A reference into the map: a slot seen for the first time gets a null entry here, and the
        // assignment below updates it in place.
        const void*& before = placed_[&view->Model()];
        // The first pass after a spin just records what lies in each slot, because watchingPlaced_
        // is still false. From the second pass on, an item that was not in the slot a frame ago is
        // highlighted; a slot that became empty is not.
        if (watchingPlaced_ && item && item != before) view->Highlight();
        before = item;
    }
    watchingPlaced_ = true;
}

// Keeps the scene's flag and both presenters in step. UpdateClock reads the flag for the time
// scale, while the presenters skip to their end positions by themselves.
void MainScene::SetHurry(bool on) {
    hurrying_ = on;
    if (gold_) gold_->Hurry(on);
    if (items_) items_->Hurry(on);
}

void MainScene::UpdateClock(engine::Application& app) {
    const bool spinning = game_ && game_->SlotMachine.GetNowSpinFlag();
    // A quit that was held back goes through here. The return leaves the rest of the clock alone,
    // since the application is closing.
    if (quitAfterSpin_ && !spinning) {
        app.Quit();
        return;
    }
    // A waiting quit hurries the spin even before any gold is shown, which FinishPresentation
    // would not do.
    if (quitAfterSpin_ && !hurrying_) SetHurry(true);
    // Hurrying lasts for one spin; the next begins at the chosen speed again.
    if (hurrying_ && !spinning) SetHurry(false);
    const float scale = hurrying_ ? kHurryTimeScale : float(GameSettings::Instance().Speed());
    // An exact comparison is enough, because the scale is set from these same values and not
    // calculated step by step.
    if (app.Tasks().TimeScale() != scale) app.Tasks().SetTimeScale(scale);
}

void MainScene::Update(engine::Application& app, float dt) {
    if (!game_) return;
    if (ui_) {
        // Popups fade in and out at the written pace only; faster, they simply appear.
        ui_->Transitions = !hurrying_ && GameSettings::Instance().Speed() == 1;
        // Popups get their time and input before the scene looks at the same input.
        ui_->Tick(dt);
        ui_->Update(app.Input());
    }
    const engine::InputState& input = app.Input();
    // One press of the confirm key does not both finish a spin and start the next: hurrying leaves
    // the spin flag set, so the PressSpin that follows is refused.
    if (input.ConfirmPressed() || input.PointerWentDown()) FinishPresentation();
    if (input.ConfirmPressed()) PressSpin();
    // Comes after the key press, so a spin started by it already counts for the button's colour in
    // this frame.
    RefreshSpinButton();
    UpdateClock(app);
    // Needs game_, which the test at the top of Update guarantees.
    WatchPlacedItems();

    const StageGameData& run = StageGameManager::AccessGameData();
    const int32_t due = TaxDesk::NextAmount(*game_);
    const bool paidOff = run.IsCleared();
    std::string next = paidOff
                           ? std::string(kAllPaidText)
                           : "다음 지급 " + std::string(GoldUIManager::SpriteCoinStr) + std::to_string(due);
    // The text is put together each frame, but the label is touched only when it has changed.
    if (nextTaxText_ && nextTaxText_->Text() != next) nextTaxText_->SetText(std::move(next));
    if (debtText_) {
        std::string debt = paidOff ? std::string(kDebtPaidOff) : DebtLine(due, run.GameMoney);
        if (debtText_->Text() != debt) {
            // The colour can wait for a change of text because it depends on the same facts: cream
            // goes with the missing amount, the other colour with the covered and paid-off lines.
            // Going from one to the other changes the text too.
            debtText_->SetColor(!paidOff && due > run.GameMoney ? palette::kCream : kCoveredText);
            debtText_->SetText(std::move(debt));
        }
    }
    // Counts the single items, so three of a kind add three here, although the inventory shows
    // them in one cell.
    std::string owned = "보유 " + std::to_string(run.HaveItems.size());
    if (ownedText_ && ownedText_->Text() != owned) ownedText_->SetText(std::move(owned));
}

void MainScene::RefreshSpinButton() {
    const bool can = CanSpin();
    // Recolours only when the answer differs from the one last shown.
    if (can == canSpinShown_) return;
    canSpinShown_ = can;
    spin_->SetColor(can ? palette::kGold : engine::Color::Hex(0xB8943A));
    if (spinLabel_) spinLabel_->SetColor(can ? palette::kInk : engine::Color::Hex(0x5A4320));
}

std::string MainScene::DebtLine(int32_t due, int64_t gold) {
    // Having exactly the amount due counts as covered. With 100 due and 30 in hand the line below
    // shows 70 missing.
    if (gold >= due) return std::string(kDebtCovered);
    return std::string(kDebtMissing) + std::string(GoldUIManager::SpriteCoinStr) +
           std::to_string(int64_t(due) - gold);
}

SlotView* MainScene::ViewOf(const Slot& slot) const {
    // Null for a slot without a view, which is the answer for each slot until BuildMachine has
    // filled the map; callers have to test for it.
    const auto found = viewOfSlot_.find(&slot);
    return found == viewOfSlot_.end() ? nullptr : found->second;
}
