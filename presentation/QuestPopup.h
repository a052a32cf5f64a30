#pragma once
// The daily quests of the profile, one box each (QuestBox): what each asks, its reward and
// progress, and an exchange button while the quest may still be exchanged today; a place without
// a quest counts down to the next day's. The title opens it when the day's quests were drawn and
// from its quest button at any time; the close button and the back key close it.

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/InputState.h"
#include "presentation/PopupBase.h"
#include "presentation/QuestBox.h"
#include "progression/PlayerQuestData.h"

class QuestPopup : public PopupBase {
public:
    // `quests` is the profile's; `input` the scene's. Both outlive the popup.
    QuestPopup(std::string name, PlayerQuestData& quests, const engine::InputState& input);

    std::vector<QuestBox*> Boxes;

    // Box i shows held quest i, or the countdown when there is none; then the popup opens.
    void Open() override;

    engine::Button& CloseButton() { return *closeButton_; }

private:
    PlayerQuestData& quests_;
    engine::Button* closeButton_ = nullptr;
};
