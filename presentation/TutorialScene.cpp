/*
 * Builds the tutorial from a script: a five-reel machine, a gold counter and one node per scripted
 * page, all run by a TutorialManager. Load puts the player's current run aside and installs a
 * fresh one, and Unload puts the player's run back. The reels belong to the scene, while the slot
 * views and the spin page refer to them. The build order matters, because the pages need the
 * machine's views and the gold display, and starting the manager shows the first page at once.
 */
#include "presentation/TutorialScene.h"

#include "controller/StageGameManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Application.h"
#include "presentation/GoldUIManager.h"
#include "presentation/IntroScene.h"
#include "presentation/PanelArt.h"
#include "presentation/SceneStyle.h"
#include "presentation/ShowItemInfo.h"
#include "presentation/SlotLook.h"
#include "presentation/SlotView.h"
#include "presentation/TutorialManager.h"
#include "presentation/UIManager.h"
#include "presentation/UiTheme.h"

using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kMachineCentre{0.0f, 130.0f};
constexpr float kReelSpacing = 200.0f;

}  // namespace

TutorialScene::TutorialScene(TutorialScript script) : script_(std::move(script)) {}

TutorialScene::~TutorialScene() {
    // The pages' timed steps end before the reels and the views they move.
    manager_.reset();
    for (SlotReel& reel : reels_) reel.tasks.StopAll();
}

void TutorialScene::Load(engine::Application& app) {
    // A script error turns back before the player's run is touched, so loaded_ stays false and
    // Unload restores nothing.
    if (!script_.error.empty()) {
        engine::LogWarning(std::string("tutorial: ") + TutorialScript::kFileName + " " + script_.error);
        app.Scenes().Load(IntroScene::kName);
        return;
    }
    // The run is moved out and then replaced by a new StageGameData, since a moved-from object
    // should not be relied on. Whatever the tutorial changes in the run data is overwritten in
    // Unload.
    playerRun_ = std::move(StageGameManager::AccessGameData());
    StageGameManager::AccessGameData() = StageGameData();
    loaded_ = true;

    // Made before BuildMachine, which hands *art_ to each slot view.
    art_ = std::make_unique<PanelArt>();
    ui_ = std::make_unique<UIManager>(app.Tasks());
    ui_->MainCanvas = &app.GetCanvas();
    engine::Node& root = Root();
    AddBackground(root);

    auto& bar = AddPanel(root, "TopBar", RectTransform::Pinned({0.5f, 1.0f}, {0, -36}, {1016, 148}), 46);
    // Leaving early goes back to the title without the flag: the tutorial is offered again.
    auto& leave = bar.AddChild<engine::Button>("LeaveButton");
    leave.SetRect(RectTransform::Pinned({0.0f, 0.5f}, {22, 0}, {200, 104}));
    leave.SetRoundedFill(52);
    leave.SetColor(UiTheme::kSecondary);
    AddLabel(leave, "Label", "나가기", 40, UiTheme::kSecondaryText, engine::FontWeight::Bold);
    leave.onClick.AddListener([&app] { app.Scenes().Load(IntroScene::kName); });
    auto& title = AddLabel(bar, "Title", "튜토리얼", 50, palette::kCream, engine::FontWeight::Bold);
    title.SetRect(RectTransform::Pinned({0.0f, 0.5f}, {250, 0}, {340, 90}));
    auto& counter = AddLabel(bar, "MainGoldText", "", 56, palette::kGold, engine::FontWeight::Bold);
    counter.SetRect(RectTransform::Pinned({1.0f, 0.5f}, {-210, 0}, {380, 104}));
    counter.Style().align = engine::TextAlign::Right;
    counter.Style().wrap = false;

    BuildMachine(root);
    gold_ = &root.AddChild<GoldUIManager>(app.Tasks());
    // Slot positions count from the machine's centre, so gold that starts at the box's PositionX
    // and PositionY needs this same origin.
    gold_->Rect().anchoredPosition = kMachineCentre;
    gold_->MainGoldText = &counter;
    gold_->UpdateGoldText();
    ui_->GoldUiManager = gold_;

    BuildPages(root, app);
    bar.SetSiblingIndex(-1);  // over the pages' tap areas: its button must be reachable
    infoPanels_ = ShowItemInfoPopup_ObjectPool::AddLayer(root, app, *ui_);
    // Comes last because it shows the first page, and a spin page begins to move the reels as soon
    // as it is on.
    manager_->Start();
}

void TutorialScene::Unload(engine::Application&) {
    manager_.reset();
    for (SlotReel& reel : reels_) reel.tasks.StopAll();
    // Only a Load that got past the script check has a run to give back. Clearing loaded_
    // afterwards keeps a second Unload from writing the moved-out playerRun_ over the real one.
    if (loaded_) StageGameManager::AccessGameData() = std::move(playerRun_);
    loaded_ = false;
}

void TutorialScene::Update(engine::Application& app, float) {
    // ui_ is still null when Load turned back on a script error.
    if (ui_) ui_->Update(app.Input());
}

// Gives null for a slot that has no view; the scripted spin then counts that slot's shake as zero
// seconds.
SlotView* TutorialScene::ViewOf(const Slot& slot) const {
    const auto found = viewOfSlot_.find(&slot);
    return found == viewOfSlot_.end() ? nullptr : found->second;
}

void TutorialScene::BuildMachine(engine::Node& root) {
    auto& machine = root.AddChild<engine::Node>("Machine");
    machine.SetRect(RectTransform::Pinned(kCentre, kMachineCentre, {0, 0}));
    auto& frame = machine.AddChild<engine::Image>("Frame");
    frame.SetRect(RectTransform::Pinned(kCentre, {0, 0}, {1048, 872}));
    frame.SetRoundedFill(58);
    frame.SetColor(palette::kReelFace);
    frame.SetOutline(palette::kGold, 8);
    for (size_t i = 0; i < reels_.size(); ++i) {
        SlotReel& reel = reels_[i];
        // Centres the reels on the middle one: indices 0 to 4 give x = -400, -200, 0, 200 and 400.
        // Windows 196 wide leave a gap of 4 between them.
        const float x = (float(i) - 2.0f) * kReelSpacing;
        auto& window = machine.AddChild<engine::Node>("Reel");
        window.SetRect(RectTransform::Pinned(kCentre, {x, 0}, {196, 800}));
        // Hides whatever part of the strip lies outside the window while the reel rolls.
        window.SetClipChildren(true);
        for (Slot& slot : reel.Slots) {
            // The spin page reads this x as the place the gold rises from, so it must match the
            // reel's window.
            slot.PositionX = x;
            SlotView& view = window.AddChild<SlotView>(slot, *art_, palette::kReelFace);
            // Keyed by address, so the slots must stay where they are in reels_ as long as the map
            // is used.
            viewOfSlot_[&slot] = &view;
        }
    }
}

// Turns each scripted page into a node with its steps, in script order, which is also the order of
// play. Pages are named from 1, so the first is "Page1". gold_ must already be set, as a spin page
// takes it by reference.
void TutorialScene::BuildPages(engine::Node& root, engine::Application& app) {
    auto& layer = root.AddChild<engine::Node>("Pages");
    layer.SetRect(RectTransform::Stretched());
    manager_ = std::make_unique<TutorialManager>(StageGameManager::AccessPlayerData(),
                                                 [&app] { app.Scenes().Load(IntroScene::kName); });
    engine::Scheduler& scheduler = app.Tasks();
    for (size_t p = 0; p < script_.pages.size(); ++p) {
        const TutorialPageScript& page = script_.pages[p];
        TutorialBase* base = nullptr;
        std::vector<SelectItemPopupBox*> boxes;
        const std::string name = "Page" + std::to_string(p + 1);
        switch (page.kind) {
            case TutorialPageScript::Kind::Text:
                base = &layer.AddChild<TutorialBase>(name);
                break;
            case TutorialPageScript::Kind::Spin:
                // The page moves the scene's own reels, not copies, and asks ViewOf for a slot's
                // view only when the shake begins.
                base = &layer.AddChild<TutorialWaitBase>(
                    scheduler, reels_, [this](const Slot& slot) { return ViewOf(slot); }, *gold_, name);
                break;
            case TutorialPageScript::Kind::Offer: {
                auto& offer = layer.AddChild<TutorialSpinBase>(name);
                // Added before the steps and the boxes, so it darkens what is behind the page and
                // not the page's own content.
                UiTheme::AddDim(offer);
                offer.Datas = page.items;
                base = &offer;
                break;
            }
        }
        // Steps join IndexList in script order, the order in which NextIndex shows them.
        for (const TutorialStepScript& step : page.steps) {
            switch (step.kind) {
                case TutorialStepScript::Kind::ClickText:
                    base->AddStep<TutorialClickTextIndex>(scheduler, step.text);
                    break;
                case TutorialStepScript::Kind::Button:
                    base->AddStep<TutorialButtonIndex>(scheduler, step.text, step.button);
                    break;
                case TutorialStepScript::Kind::Click:
                    base->AddStep<TutorialClickIndex>();
                    break;
            }
        }
        // The sample boxes lie over the steps' tap area: pressing a picture explains it.
        if (auto* offer = dynamic_cast<TutorialSpinBase*>(base)) {
            // One box per item, pushed in the same order, because TutorialSpinBase::On pairs
            // Box[i] with Datas[i].
            for (size_t i = 0; i < offer->Datas.size(); ++i) {
                auto& box = offer->AddChild<SelectItemPopupBox>("Offer" + std::to_string(i), "TakeButton");
                // Each box sits 405 below the one before: y is -200, then -605, then -1010.
                box.Rect().anchoredPosition = {0, -200.0f - float(i) * 405.0f};
                box.SetRaycastTarget(false);  // a tap beside the picture moves on
                offer->Box.push_back(&box);
            }
        }
        // Every page starts hidden; the manager's Start shows the first one.
        base->SetActive(false);
        manager_->TutorialList.push_back(base);
    }
}
