/*
 * Draws, swaps, advances and pays the held quests, asking the installed QuestManager for a quest's
 * rule, target and reward. At a run's end AdvanceQuests must come before PayQuests, since paying
 * looks at the stored counts and removes what has reached its target. GetNewQuest saves the
 * profile itself; the other changes stay in memory until a caller saves.
 */
#include "progression/PlayerQuestData.h"

#include <algorithm>

#include "engine/core/DateTimeText.h"
#include "progression/PlayerData.h"
#include "progression/ProfileStore.h"
#include "progression/QuestManager.h"
#include "run/MathSystem.h"
#include "run/Player_Log_Data.h"

bool PlayerQuestData::CheckQuestFresh(int32_t PlayCount, const engine::LocalDateTime& now) const {
    if (PlayCount <= 0) return true;
    // Before the first draw QuestTime holds the earliest date, which matches no present-day date,
    // so the first finished run makes quests due.
    return QuestTime.SameDate(now);
}

bool PlayerQuestData::GetNewQuest(const PlayerData& owner, const engine::LocalDateTime& now) {
    if (CheckQuestFresh(owner.PlayCount, now)) return false;
    for (Player_Quest& held : Quests) held.RefreshFlag = true;
    // Each quest joins the list before the next is drawn, so GetRandomQuest sees it as held and
    // adds no duplicate.
    while (Quests.size() < static_cast<size_t>(LimitQuest)) {
        Player_Quest drawn;
        drawn.quest = GetRandomQuest();
        drawn.Count = 0;
        drawn.RefreshFlag = true;
        Quests.push_back(drawn);
    }
    QuestTime = now;
    // Saved last, because owner contains this record and must be written with the new list and
    // date.
    ProfileStore::Save(owner);
    return true;
}

Quest PlayerQuestData::GetRandomQuest() const {
    std::vector<Quest> candidates;
    for (int32_t value = 0; value < ToInt(Quest::End); ++value) {
        const Quest quest = static_cast<Quest>(value);
        const bool held = std::any_of(Quests.begin(), Quests.end(),
                                      [quest](const Player_Quest& q) { return q.quest == quest; });
        if (!held) candidates.push_back(quest);
    }
    return MathSystem::GetRandom(candidates);
}

bool PlayerQuestData::ExchangeQuest(size_t index) {
    if (index >= Quests.size() || !Quests[index].RefreshFlag) return false;
    const Quest removed = Quests[index].quest;
    Quests.erase(Quests.begin() + static_cast<std::ptrdiff_t>(index));
    // Drawn again until it differs from the removed quest; at most LimitQuest - 1 quests are held,
    // so twenty or more candidates remain and this ends after a try or two.
    Quest replacement = GetRandomQuest();
    while (replacement == removed) replacement = GetRandomQuest();
    Player_Quest fresh;
    fresh.quest = replacement;
    fresh.Count = 0;
    fresh.RefreshFlag = false;
    // Goes to the end, so the quests behind the removed one have moved up an index.
    Quests.push_back(fresh);
    return true;
}

std::vector<QuestProgress> PlayerQuestData::AdvanceQuests(const Player_Log_Data& log) {
    std::vector<QuestProgress> advanced;
    const QuestManager& catalogue = QuestManager::Instance();
    for (Player_Quest& held : Quests) {
        const QuestData& record = catalogue.GetQuestData(held.quest);
        // A quest missing from the catalogue yields a record without a rule and keeps its count.
        if (!record.QuestEventBase) continue;
        const int32_t amount = record.QuestEventBase->GetQuestPluscount(log);
        if (amount <= 0) continue;
        QuestProgress progress;
        progress.quest = held.quest;
        progress.before = held.Count;
        progress.target = record.Target();
        // With Count 28, an amount of 5 and a target of 30, reached is 33 and after is 30. The
        // 64-bit sum cannot overflow before the cap.
        const int64_t reached = static_cast<int64_t>(held.Count) + amount;
        progress.after = static_cast<int32_t>(std::min<int64_t>(reached, progress.target));
        held.Count = progress.after;
        advanced.push_back(progress);
    }
    return advanced;
}

QuestPayment PlayerQuestData::PayQuests() {
    QuestPayment payment;
    const QuestManager& catalogue = QuestManager::Instance();
    std::vector<Player_Quest> kept;
    for (const Player_Quest& held : Quests) {
        const QuestData& record = catalogue.GetQuestData(held.quest);
        // Without the rule test, a record lacking one would have target 0, and a quest at count 0
        // would be paid and removed.
        if (record.QuestEventBase && held.Count >= record.Target()) {
            payment.paid.push_back(held.quest);
            payment.PlusEXP = static_cast<int32_t>(
                std::min<int64_t>(static_cast<int64_t>(payment.PlusEXP) + record.PlusEXP, INT32_MAX));
        } else {
            kept.push_back(held);
        }
    }
    Quests = std::move(kept);
    return payment;
}

std::string PlayerQuestData::NextQuestTimeText(const engine::LocalDateTime& QuestTime,
                                               const engine::LocalDateTime& now) {
    constexpr int64_t ticksPerSecond = 10'000'000;
    constexpr int64_t secondsPerDay = 24 * 60 * 60;
    engine::LocalDateTime nextDay = QuestTime;
    // Midnight of the draw's date plus one day is the target. Drawn at 09:30 and asked at 18:56:51
    // that day, left is 18,189 seconds, shown as 5h 3m 9s.
    nextDay.hour = nextDay.minute = nextDay.second = 0;
    const int64_t startOfDay = engine::IsValidDateTime(nextDay) ? engine::ToTicks(nextDay) : 0;
    const int64_t target = startOfDay + secondsPerDay * ticksPerSecond;
    const int64_t nowTicks = engine::IsValidDateTime(now) ? engine::ToTicks(now) : 0;
    // Once the day has begun the new quests are due; the countdown rests at zero rather than
    // counting up again.
    const int64_t left = std::max<int64_t>(0, (target - nowTicks) / ticksPerSecond);
    // Whole days drop out here: 30 hours left, possible after the clock was moved back, shows as
    // 6h.
    const int64_t hours = (left / 3600) % 24;
    const int64_t minutes = (left / 60) % 60;
    const int64_t seconds = left % 60;
    return "다음 퀘스트 남은 시간\n" + std::to_string(hours) + "h " + std::to_string(minutes) + "m " +
           std::to_string(seconds) + "s";
}
