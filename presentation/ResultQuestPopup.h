#pragma once
// The first step of a run's results: the daily quests this run advanced, one box each, counting
// their progress up from where it stood to where the run brought it. A press after the count-up
// closes it and the results go on. A run that advanced no quest skips it at once.

#include <vector>

#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PressTrigger.h"
#include "presentation/PopupBase.h"
#include "presentation/QuestFace.h"
#include "progression/PlayerQuestData.h"

class ResultQuestBox : public engine::Image {
public:
    static constexpr float TextScrollTime = 0.05f;  // one step of the count-up
    static constexpr engine::Vec2 kSize{900.0f, 270.0f};

    explicit ResultQuestBox(std::string name);

    engine::Label* NameText = nullptr;
    engine::Label* DescriptionText = nullptr;
    engine::Label* PlusEXPText = nullptr;
    engine::Label* ProgressText = nullptr;
    engine::Image* Progress_Fill = nullptr;
    Player_Quest PlayerQuest;

    // Shows the quest with `shownCount` as its progress.
    void Setting(const Player_Quest& _Player_Quest, int32_t shownCount);
    // Counts the shown progress up by one every TextScrollTime, from before + 1 to after.
    engine::Task SettingAsync(int32_t before, int32_t after);

private:
    QuestFace face_;
};

class ResultQuestPopup : public PopupBase {
public:
    explicit ResultQuestPopup(std::string name = "ResultQuestPopup");

    std::vector<ResultQuestBox*> Boxes;

    // Advances the profile's quests by the run that just ended and shows them; ends when the
    // player presses after the count-up (at once when no quest moved). The progress is stored
    // before it is shown.
    engine::Task Open(const Player_Log_Data& log);
    // What the last Open advanced.
    const std::vector<QuestProgress>& Advanced() const { return advanced_; }

    void Close() override {}  // the back key waits for the press like everything else here

private:
    std::vector<QuestProgress> advanced_;
    bool pressed_ = false;
};
