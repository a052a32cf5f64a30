#pragma once
// One box of the daily-quest popup: a held quest (its name, reward, description, progress and,
// while it may still be exchanged today, the exchange button), or, for an empty place, the
// countdown to the next day's quests, written afresh every frame (before the first finished run,
// which brings the first quests, it says so instead).
//
// A press on an item picture in the description opens that item's information panel; the
// release closes it again unless it was held for the panel's second (then it stays).

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputState.h"
#include "engine/ui/Label.h"
#include "presentation/QuestFace.h"
#include "progression/PlayerQuestData.h"

class ShowItemInfo;

class QuestBox : public engine::Image {
public:
    static constexpr engine::Vec2 kSize{900.0f, 300.0f};
    static constexpr std::string_view kBeforeFirstRunText = "첫 게임을 마치면\n일일 퀘스트가 시작돼요";

    // `quests` is the profile's list the box shows and exchanges from; `input` tells it when the
    // pointer goes up. Both outlive the box.
    QuestBox(std::string name, PlayerQuestData& quests, const engine::InputState& input);

    engine::Node* ShowQuestObj = nullptr;
    engine::Label* NameText = nullptr;
    engine::Label* DescriptionText = nullptr;
    engine::Label* PlusEXPText = nullptr;
    engine::Label* ProgressText = nullptr;
    engine::Image* Progress_Fill = nullptr;
    engine::Button* ResetBtn = nullptr;
    engine::Node* WaitNextQuestObj = nullptr;
    engine::Label* TimeText = nullptr;
    std::optional<Player_Quest> PlayerQuest;  // the quest shown; none while the box waits
    ShowItemInfo* New_ItemInfo = nullptr;     // the panel the last press on the description opened

    // Shows the quest, or the countdown when there is none.
    void Setting(const std::optional<Player_Quest>& _Player_Quest);
    // Exchanges the shown quest for a new one, when it may still be exchanged today: the new
    // quest joins the end of the profile's list and shows here, without the exchange. The
    // profile is saved with its next save, not here.
    void ResetBtn_Func();

protected:
    void Update(float dt) override;

private:
    void ShowTime();
    void PressDescription(const engine::PointerEvent& press);

    PlayerQuestData& quests_;
    const engine::InputState& input_;
    QuestFace face_;
    uint64_t opening_ = 0;  // which opening of the pooled panel New_ItemInfo is
};
