/*
 * Checks daily quests from draw to payment. A PlayerQuestData decides by calendar date whether
 * quests are due, draws or exchanges them, advances them from a run's log and pays the finished
 * ones, while targets and rewards come from the installed QuestManager catalogue. The tests
 * install a small catalogue and seeded random sources for their own lifetime, so that targets are
 * known and draws repeat. The closing tests load the shipped quest data and check how errors in it
 * are reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "catalogue/ContentLoader.h"
#include "progression/PlayerData.h"
#include "progression/ProfileStore.h"
#include "progression/QuestManager.h"
#include "run/Player_Log_Data.h"
#include "rulecore/ScopedRandomSources.h"

namespace {

// Installs a catalogue of every quest with the given rule for the test's lifetime.
class QuestCatalogueScope {
public:
    // Remembers the installed catalogue before replacing it, so the destructor can put it back,
    // whatever else was installed in between.
    QuestCatalogueScope() : previous_(QuestManager::Installed()) {
        auto catalogue = std::make_shared<QuestManager>();
        // Quest::End only marks the end of the values and gets no record.
        for (int32_t value = 0; value < ToInt(Quest::End); ++value) {
            QuestData record;
            record.Quest = static_cast<Quest>(value);
            // Differs for each quest, so a reward looked up under the wrong quest gives a wrong
            // number.
            record.PlusEXP = 10 + value;
            auto rule = std::make_shared<QuestEvent_Add_Item>();
            rule->Count = 5;
            rule->Items = {Item::Meat};
            record.QuestEventBase = rule;
            catalogue->QuestDatas[record.Quest] = record;
        }
        // Spin gets a rule of its own with target 50; the remaining quests count Meat up to 5.
        auto spin = std::make_shared<QuestEvent_Spin>();
        spin->Count = 50;
        catalogue->QuestDatas[Quest::Spin].QuestEventBase = spin;
        QuestManager::Install(catalogue);
    }
    ~QuestCatalogueScope() { QuestManager::Install(previous_); }

private:
    std::shared_ptr<const QuestManager> previous_;
};

// Counts the profile saves for the test's lifetime.
class SavedProfiles {
public:
    // The writer captures this object, so it must stay in place until the destructor removes the
    // writer.
    SavedProfiles() {
        ProfileStore::SetWriter([this](const PlayerData&) { ++count; });
    }
    ~SavedProfiles() { ProfileStore::SetWriter({}); }
    int count = 0;
};

constexpr engine::LocalDateTime kDay{2026, 12, 24, 9, 0, 0};

// A set drops duplicates, so its size equals the list's only if all held quests differ.
std::set<Quest> HeldQuests(const PlayerQuestData& data) {
    std::set<Quest> held;
    for (const Player_Quest& quest : data.Quests) held.insert(quest.quest);
    return held;
}

}  // namespace

// Fresh means that no draw is due. Only the calendar date counts, not the hours between: one
// second across midnight makes quests due, while nearly a whole day within one date does not.
TEST(QuestDueTest, NothingIsDueBeforeTheFirstRunThenEveryDateChangeMakesQuestsDue) {
    struct Case {
        int32_t playCount;
        engine::LocalDateTime questTime;
        engine::LocalDateTime now;
        bool fresh;
    };
    const Case cases[] = {
        {0, {}, kDay, true},                                              // never finished a run
        {1, {}, kDay, false},                                             // first draw after a run
        {1, {2026, 12, 24, 0, 0, 1}, {2026, 12, 24, 23, 59, 59}, true},   // same date
        {1, {2026, 12, 23, 23, 59, 59}, {2026, 12, 24, 0, 0, 0}, false},  // the next day
        {1, {2026, 12, 25, 8, 0, 0}, kDay, false},                        // the clock moved back a day
    };
    for (const Case& c : cases) {
        PlayerQuestData data;
        data.QuestTime = c.questTime;
        EXPECT_EQ(data.CheckQuestFresh(c.playCount, c.now), c.fresh)
            << c.playCount << " " << c.questTime.day << " -> " << c.now.day;
    }
}

TEST(QuestDrawTest, FillsUpToThreeDifferentQuestsAndRenewsExchangesOfAFullList) {
    QuestCatalogueScope catalogue;
    SavedProfiles saves;
    // The sources stay in force as long as this object lives, so it has to be kept in a variable
    // although it is not used again.
    auto random = ScopedRandomSources::Seeded(5);

    PlayerData fresh;
    // The quest data is part of the profile passed to it: the play count is read from there, and
    // the whole profile is what gets saved.
    EXPECT_FALSE(fresh.PlayerQuestData.GetNewQuest(fresh, kDay)) << "no run finished yet";
    EXPECT_TRUE(fresh.PlayerQuestData.Quests.empty());
    EXPECT_EQ(saves.count, 0);

    PlayerData profile;
    profile.PlayCount = 1;
    ASSERT_TRUE(profile.PlayerQuestData.GetNewQuest(profile, kDay));
    EXPECT_EQ(profile.PlayerQuestData.Quests.size(), 3u);
    EXPECT_EQ(HeldQuests(profile.PlayerQuestData).size(), 3u);
    for (const Player_Quest& quest : profile.PlayerQuestData.Quests) {
        EXPECT_NE(quest.quest, Quest::End);
        EXPECT_EQ(quest.Count, 0);
        EXPECT_TRUE(quest.RefreshFlag);
    }
    EXPECT_EQ(profile.PlayerQuestData.QuestTime, kDay);
    // One save for the whole draw, not one for each quest.
    EXPECT_EQ(saves.count, 1);
    EXPECT_FALSE(profile.PlayerQuestData.GetNewQuest(profile, kDay)) << "drawn once a day";

    // A full list the next day: nothing new, but every quest may be exchanged again.
    const std::vector<Player_Quest> before = profile.PlayerQuestData.Quests;
    // Mimics a player who used up the exchanges; the new day has to turn them on again.
    for (Player_Quest& quest : profile.PlayerQuestData.Quests) quest.RefreshFlag = false;
    // Below the target of either rule, so the quest is unfinished and has progress that could be
    // lost.
    profile.PlayerQuestData.Quests[1].Count = 4;
    const engine::LocalDateTime nextDay{2026, 12, 25, 7, 0, 0};
    ASSERT_TRUE(profile.PlayerQuestData.GetNewQuest(profile, nextDay));
    ASSERT_EQ(profile.PlayerQuestData.Quests.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(profile.PlayerQuestData.Quests[i].quest, before[i].quest);
        EXPECT_TRUE(profile.PlayerQuestData.Quests[i].RefreshFlag);
    }
    EXPECT_EQ(profile.PlayerQuestData.Quests[1].Count, 4) << "progress is kept";
    EXPECT_EQ(profile.PlayerQuestData.QuestTime, nextDay);
    // Still only two: the refused second draw of the first day saved nothing.
    EXPECT_EQ(saves.count, 2);
}

TEST(QuestExchangeTest, NeverGivesBackTheRemovedOrAHeldQuestAndWorksOncePerQuest) {
    QuestCatalogueScope catalogue;
    // A single draw could miss the excluded quests by luck; forty seeds make such a pass unlikely.
    for (uint32_t seed = 0; seed < 40; ++seed) {
        auto random = ScopedRandomSources::Seeded(seed);
        PlayerQuestData data;
        // Each entry is the quest, its count and whether it may still be exchanged.
        data.Quests = {{Quest::Spin, 3, true}, {Quest::Add_Meat, 0, true}, {Quest::Add_Egg, 1, false}};
        // Copied before the call, because afterwards index 0 holds a different quest.
        const Quest removed = data.Quests[0].quest;

        ASSERT_TRUE(data.ExchangeQuest(0));
        ASSERT_EQ(data.Quests.size(), 3u);
        const Player_Quest& fresh = data.Quests.back();
        EXPECT_NE(fresh.quest, removed);
        EXPECT_NE(fresh.quest, Quest::Add_Meat);
        EXPECT_NE(fresh.quest, Quest::Add_Egg);
        EXPECT_NE(fresh.quest, Quest::End);
        EXPECT_EQ(fresh.Count, 0);
        EXPECT_FALSE(fresh.RefreshFlag) << "an exchanged quest cannot be exchanged again today";
        EXPECT_EQ(data.Quests[0].quest, Quest::Add_Meat) << "the others move up, the new one goes last";

        // Indices refer to the list after the move: Add_Meat is at 0, Add_Egg at 1 and the new
        // quest at 2. A refused exchange returns false and leaves the list's length alone.
        EXPECT_FALSE(data.ExchangeQuest(2)) << "no second exchange";
        EXPECT_FALSE(data.ExchangeQuest(1)) << "Add_Egg had no exchange left";
        EXPECT_FALSE(data.ExchangeQuest(7)) << "no such box";
        EXPECT_EQ(data.Quests.size(), 3u);
    }
}

// Follows three quests through one run: one reaches its target, one moves ahead, and one gets
// nothing.
TEST(QuestProgressTest, AdvancesByTheRunCappedAtTheTargetAndPaysInTheSameResults) {
    QuestCatalogueScope catalogue;
    PlayerQuestData data;
    data.Quests = {{Quest::Spin, 45, true}, {Quest::Add_Meat, 1, true}, {Quest::Add_Egg, 0, true}};
    // Add_Egg counts Meat too in this catalogue, so give it a rule of its own that the run misses.
    auto catalogueCopy = std::make_shared<QuestManager>(QuestManager::Instance());
    auto egg = std::make_shared<QuestEvent_Add_Item>();
    egg->Count = 3;
    egg->Items = {Item::Egg};
    catalogueCopy->QuestDatas[Quest::Add_Egg].QuestEventBase = egg;
    QuestManager::Install(catalogueCopy);

    Player_Log_Data log;
    log.SpinCount = 12;
    log.Game_AddItems[Item::Meat] = 2;
    // Spin goes from 45 to 50 because 57 is cut at the target, and Add_Meat from 1 to 1 + 2 = 3.
    // Add_Egg finds no Egg in the log and is left out of the result.
    const std::vector<QuestProgress> advanced = data.AdvanceQuests(log);

    ASSERT_EQ(advanced.size(), 2u) << "a quest the run did not feed is not shown";
    EXPECT_EQ(advanced[0].quest, Quest::Spin);
    EXPECT_EQ(advanced[0].before, 45);
    EXPECT_EQ(advanced[0].after, 50) << "45 + 12 stops at the target 50";
    EXPECT_EQ(advanced[1].quest, Quest::Add_Meat);
    EXPECT_EQ(advanced[1].after, 3);
    // The new counts are also written back to the held quests, which is what payment reads next.
    EXPECT_EQ(data.Quests[0].Count, 50);

    // Only Spin has reached its target, 50 of 50; Add_Meat stands at 3 of 5 and Add_Egg at 0 of 3.
    const QuestPayment payment = data.PayQuests();
    ASSERT_EQ(payment.paid, std::vector<Quest>{Quest::Spin});
    EXPECT_EQ(payment.PlusEXP, QuestManager::Instance().GetQuestData(Quest::Spin).PlusEXP);
    ASSERT_EQ(data.Quests.size(), 2u) << "paid once and removed; the others stay";
    // Payment removes what it pays, so a repeated call cannot pay the same quest twice.
    EXPECT_EQ(data.PayQuests().paid.size(), 0u);
}

// Rules read the run's log alone; neither held progress nor a target plays a part in the number
// they return.
TEST(QuestRulesTest, CountTheRunLogAndAnItemListedTwiceCountsTwice) {
    Player_Log_Data log;
    log.SpinCount = 7;
    log.Game_RemoveItems = {{Item::Slime, 3}, {Item::RemoveItem, 2}};
    log.Game_AddItems = {{Item::Egg, 4}};
    QuestEvent_Destroy_Item destroy;
    // The list is summed entry by entry: Slime counts 3 each time it is named, RemoveItem 2, and
    // Goblin, absent from the log, nothing. That makes 8.
    destroy.Items = {Item::Slime, Item::Slime, Item::RemoveItem, Item::Goblin};
    QuestEvent_Add_Item add;
    add.Items = {Item::Egg, Item::Meat};
    EXPECT_EQ(QuestEvent_Spin().GetQuestPluscount(log), 7);
    EXPECT_EQ(destroy.GetQuestPluscount(log), 3 + 3 + 2);
    EXPECT_EQ(add.GetQuestPluscount(log), 4);
}

// Time runs to the midnight after the draw date. From 18:56:51 that is 5 h 3 m 9 s, and the parts
// are written without leading zeros. With the clock at 23:00 on the 22nd, 2 days and 1 hour
// remain, of which only the hour is shown.
TEST(QuestTimeTextTest, CountsDownToTheNextDayWithoutWholeDaysAndRestsAtZero) {
    const engine::LocalDateTime drawn{2026, 12, 24, 9, 0, 0};
    EXPECT_EQ(PlayerQuestData::NextQuestTimeText(drawn, {2026, 12, 24, 18, 56, 51}),
              "다음 퀘스트 남은 시간\n5h 3m 9s");
    EXPECT_EQ(PlayerQuestData::NextQuestTimeText(drawn, {2026, 12, 24, 23, 59, 59}),
              "다음 퀘스트 남은 시간\n0h 0m 1s");
    // That midnight has already passed, so the text stays at zero instead of going negative.
    EXPECT_EQ(PlayerQuestData::NextQuestTimeText(drawn, {2026, 12, 26, 1, 0, 0}),
              "다음 퀘스트 남은 시간\n0h 0m 0s");
    // A clock moved back two days: the whole days are left out.
    EXPECT_EQ(PlayerQuestData::NextQuestTimeText(drawn, {2026, 12, 22, 23, 0, 0}),
              "다음 퀘스트 남은 시간\n1h 0m 0s");
}

// Runs on the real quest data, so a mistake in the content itself fails here.
TEST(QuestContentTest, TheShippedQuestsLoadWithoutErrorsAndEveryQuestHasARule) {
    std::vector<ContentError> errors;
    const QuestManager catalogue = QuestManager::Load(ContentLoader::DefaultFolder(), errors);
    // Reports each problem with its own text before the checks below, so one run lists them all.
    for (const ContentError& error : errors) ADD_FAILURE() << error.ToString();
    // One record for each value below End; a quest missing from the data makes the count too
    // small.
    ASSERT_EQ(catalogue.QuestDatas.size(), static_cast<size_t>(ToInt(Quest::End)));
    for (const auto& [quest, record] : catalogue.QuestDatas) {
        EXPECT_FALSE(record.Name.empty()) << EnumName(quest);
        EXPECT_GT(record.Target(), 0) << EnumName(quest);
        EXPECT_GT(record.PlusEXP, 0) << EnumName(quest);
    }
}

TEST(QuestContentTest, ProblemsNameTheRecordAndTheField) {
    QuestData record;
    std::vector<ContentError> errors;
    // Reading goes on after a bad field, so one pass reports all three: text where a number
    // belongs, an unknown item name, and a field that quests do not have. The field path leads
    // down to the list index.
    QuestManager::ApplyFields(record, nlohmann::json::parse(R"({"PlusEXP": "many",
                                  "QuestEventBase": {"class": "QuestEvent_Add_Item", "Items": ["Slim"]},
                                  "Reward": 3})"),
                              "quests.json", "Add_Meat", errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].field, "PlusEXP");
    EXPECT_EQ(errors[1].field, "QuestEventBase.Items[0]");
    EXPECT_EQ(errors[2].field, "Reward");
    EXPECT_EQ(errors[1].record, "Add_Meat");

    // Errors are added to the list passed in, so it is emptied before the second attempt is
    // counted.
    errors.clear();
    QuestManager::ApplyFields(record,
                              nlohmann::json::parse(R"({"QuestEventBase": {"class": "QuestEvent_Kill"}})"),
                              "quests.json", "Spin", errors);
    ASSERT_EQ(errors.size(), 1u);
    // An unknown rule class is reported once, at the class name itself.
    EXPECT_EQ(errors[0].field, "QuestEventBase.class");
}
