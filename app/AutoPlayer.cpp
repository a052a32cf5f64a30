#include "app/AutoPlayer.h"

#include "presentation/IntroScene.h"
#include "presentation/MainScene.h"
#include "presentation/PopupBase.h"
#include "presentation/TutorialPopup.h"
#include "presentation/UIManager.h"

namespace {

// The first shown node of that name below `node`, depth first.
const engine::Node* FindShown(const engine::Node& node, std::string_view name) {
    for (const auto& child : node.Children()) {
        if (!child->IsActive()) continue;
        if (child->Name() == name) return child.get();
        if (const engine::Node* found = FindShown(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void AutoPlayer::Tick() {
    engine::Scene* scene = app_.Scenes().Current();
    if (!scene || app_.Scenes().HasPendingLoad()) return;
    if (++idleFrames_ < kPauseFrames) return;

    if (auto* intro = dynamic_cast<IntroScene*>(scene)) {
        // A fresh profile is first invited to the tutorial: the autoplayer skips it.
        TutorialPopup* invitation = intro->Tutorial_Popup();
        if (invitation && invitation->IsOpen()) {
            Press(invitation->OutButton());
            return;
        }
        if (!intro->Ui()) return;
        const std::vector<PopupBase*>& open = intro->Ui()->OpenPopups;
        if (open.empty()) {
            if (const engine::Node* start = FindShown(scene->Root(), "StartButton")) Press(*start);
            return;
        }
        // A waiting run is continued; a new run starts with the job selection's Easy button (the
        // last job is chosen already). Anything else on top (the day's new quests after a run, a
        // first-time guide of the job selection) is closed as a player would: with the back key.
        const PopupBase& top = *open.back();
        if (const engine::Node* resume = FindShown(top, "ContinueButton")) {
            Press(*resume);
        } else if (const engine::Node* easy = FindShown(top, "EasyButton")) {
            Press(*easy);
        } else {
            PressBack();
        }
        return;
    }
    auto* main = dynamic_cast<MainScene*>(scene);
    if (!main || !main->Ui()) return;
    const std::vector<PopupBase*>& open = main->Ui()->OpenPopups;
    if (!open.empty()) {
        const PopupBase& top = *open.back();
        // Take the first offer, else the popup's main action; a story is skipped.
        const engine::Node* button = FindShown(top, "Offer0");
        if (!button) button = FindShown(top, "PrimaryButton");
        if (!button) button = FindShown(top, "SkipButton");
        // A popup without a button (the quest progress of the results) goes on at a press on it.
        Press(button ? *button : static_cast<const engine::Node&>(top));
        return;
    }
    if (main->CanSpin()) {
        if (const engine::Node* spin = FindShown(scene->Root(), "SpinButton")) Press(*spin);
    }
}

void AutoPlayer::PressBack() {
    app_.Inject({engine::InputEventType::Back, {}});
    idleFrames_ = 0;
    ++presses_;
}

void AutoPlayer::Press(const engine::Node& node) {
    const engine::Vec2 centre = node.ToScreen().Apply(node.LocalRect().Center());
    app_.Inject({engine::InputEventType::PointerDown, centre});
    app_.Inject({engine::InputEventType::PointerUp, centre});
    idleFrames_ = 0;
    ++presses_;
}
