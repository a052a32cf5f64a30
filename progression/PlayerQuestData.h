#pragma once
// The daily quests a profile holds: up to LimitQuest quests with their progress, and when they
// were last drawn. Only the record lives here; drawing, exchanging and paying quests are the
// quest rules' business.

#include <cstdint>
#include <vector>

#include "engine/core/Calendar.h"
#include "rulecore/Enums.h"
#include "run/MemberKind.h"

class Player_Quest {
public:
    Quest quest = Quest::Destroy_Monster;
    int32_t Count = 0;         // progress so far
    bool RefreshFlag = false;  // the quest may still be exchanged today

    template <typename Self, typename Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("quest", self.quest, MemberKind::Field);
        visit("Count", self.Count, MemberKind::Field);
        visit("RefreshFlag", self.RefreshFlag, MemberKind::Field);
    }
};

class PlayerQuestData {
public:
    // A class constant, not saved: the most quests a profile holds at once.
    static constexpr int32_t LimitQuest = 3;

    std::vector<Player_Quest> Quests;
    // Local date and time of the last draw; the earliest date until the first one.
    engine::LocalDateTime QuestTime;

    template <typename Self, typename Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("Quests", self.Quests, MemberKind::Field);
        visit("QuestTime", self.QuestTime, MemberKind::Field);
    }
};
