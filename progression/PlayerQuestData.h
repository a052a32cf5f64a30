#pragma once
// The daily quests a profile holds: up to LimitQuest quests with their progress, and when they
// were last drawn, with the rules that draw, exchange, advance and pay them. The quests' records
// (targets, rewards) come from the quest catalogue (QuestManager).
//
// Once per calendar day, after the player has finished at least one run, the list is filled up to
// LimitQuest and every held quest may be exchanged once. Progress is only taken at the end of a
// run, and a quest that reached its target is paid in those same results and leaves the list.

#include <cstddef>
#include <cstdint>
#include <string>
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

class PlayerData;
class Player_Log_Data;

// One quest's progress in a run's results.
struct QuestProgress {
    Quest quest = Quest::Destroy_Monster;
    int32_t before = 0;  // progress before the run
    int32_t after = 0;   // progress after it, never past the target
    int32_t target = 0;
};

// The quests paid in a run's results.
struct QuestPayment {
    std::vector<Quest> paid;  // in list order
    int32_t PlusEXP = 0;      // their rewards together
};

class PlayerQuestData {
public:
    // A class constant, not saved: the most quests a profile holds at once.
    static constexpr int32_t LimitQuest = 3;

    std::vector<Player_Quest> Quests;
    // Local date and time of the last draw; the earliest date until the first one.
    engine::LocalDateTime QuestTime;

    // False until the first draw (QuestTime is still the earliest date): the profile has not
    // finished a run yet, so no countdown leads to its first quests.
    bool EverDrawn() const { return QuestTime != engine::LocalDateTime{}; }
    // True while no new quests are due: always before the first finished run; afterwards until the
    // calendar date changes (either way: a clock moved back a day makes quests due too).
    bool CheckQuestFresh(int32_t PlayCount, const engine::LocalDateTime& now) const;
    // When quests are due: every held quest may be exchanged again, the list is filled up to
    // LimitQuest, QuestTime becomes now and `owner` (the profile this record belongs to) is saved.
    // False when nothing was due.
    bool GetNewQuest(const PlayerData& owner, const engine::LocalDateTime& now);
    // A uniformly drawn quest that is not held (never Quest::End).
    Quest GetRandomQuest() const;
    // Exchanges held quest `index` when it may still be exchanged today: it leaves the list and a
    // new quest (never the one removed, never one held) is appended, without the exchange. Not
    // saved here; the next save of the profile keeps it. False when nothing changed.
    bool ExchangeQuest(size_t index);

    // The end of a run: every held quest whose rule counts something in the run's log advances,
    // capped at its target. Returns those quests in list order with their progress.
    std::vector<QuestProgress> AdvanceQuests(const Player_Log_Data& log);
    // Pays and removes every quest that has reached its target.
    QuestPayment PayQuests();

    // "다음 퀘스트 남은 시간" and, on the next line, the time left until the day after QuestTime's
    // date begins, as "5h 3m 9s" (whole days left out; nothing below 0).
    static std::string NextQuestTimeText(const engine::LocalDateTime& QuestTime,
                                         const engine::LocalDateTime& now);

    template <typename Self, typename Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("Quests", self.Quests, MemberKind::Field);
        visit("QuestTime", self.QuestTime, MemberKind::Field);
    }
};
