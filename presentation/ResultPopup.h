#pragma once
// The results of a finished run (cleared, lost or given up): the daily quests first, then one
// typed line per counted action with its experience, the quest rewards, the difficulty bonus and
// the total; the total is granted to the run's job, the run is closed and both records are saved,
// and the level bar rises to the new experience (a press shows its end at once). Only then do the
// main-menu and collection buttons work. A rewarded ad may grant the same total once more.
//
// The rules (lines, bonus, level view, closing the run) are RunResults'; this popup times them.

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "economy/DoubleExperience.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/core/TaskOwner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/PopupBase.h"
#include "rulecore/Enums.h"

class InvenPopup;
class ResultQuestPopup;
class StageItemData;
class StageTreasureData;

class ResultPopup : public PopupBase {
public:
    static constexpr float TypeTime = 0.01f;  // seconds per typed character
    static constexpr std::string_view MaxLevelStr = "Max Level";
    static constexpr float kBarStepSeconds = 0.005f;

    explicit ResultPopup(engine::Scheduler& scheduler, std::string name = "ResultPopup");

    std::map<ExperienceAct, engine::Label*> ExperienceTexts;
    engine::Button* InvenBtn = nullptr;
    engine::Button* AdsBtn = nullptr;
    engine::Button* MainMenuBtn = nullptr;
    engine::Label* EXP_MultipleText = nullptr;
    engine::Image* ExperienceFill = nullptr;
    engine::Label* QuestText = nullptr;
    engine::Label* TotalPlusEXPText = nullptr;
    engine::Label* EXPText = nullptr;
    engine::Label* NowLevelText = nullptr;
    engine::Label* NextLevelText = nullptr;
    ::InvenPopup* InvenPopup = nullptr;
    ::ResultQuestPopup* ResultQuestPopup = nullptr;
    bool GoFlag = false;

    // Set by the scene: loads the title scene; opens the no-advertisement notice.
    std::function<void()> OpenIntroScene;
    std::function<void()> OpenNoAds;

    void Open() override;
    void GoMainMenu();
    // The back key goes to the main menu (when the results are complete).
    void Close() override { GoMainMenu(); }

    // The total granted by the last results (0 before).
    int32_t GrantedTotal() const { return granted_; }

private:
    engine::Task Sequence();
    engine::Task TypeLine(engine::Label& label, std::string text);
    engine::Task BarAnimation(int32_t from, int32_t to);
    void ShowLevel(int32_t experience);
    void SaveRecords();
    void PressAds();
    void GrantAgain(int32_t total);
    engine::Task GrantAgainSequence(int32_t total);

    engine::Scheduler& scheduler_;
    std::vector<std::shared_ptr<StageItemData>> items_;
    std::vector<std::shared_ptr<StageTreasureData>> treasures_;
    int32_t granted_ = 0;
    bool pressed_ = false;
    DoubleExperience doubleExp_;
    engine::TaskOwner tasks_;  // last: the sequence stops before the labels it types go
};
