/*
 * Checks the player's profile: levels derived from experience, clears and seen stories per job,
 * its JSON form, and the option flags that save on change. Level queries exist in two forms, one
 * taking a balance table and an experience value, the other taking a job and using the installed
 * table. Saving goes through the writer set on ProfileStore, so tests put a recorder there and
 * remove it again. The last test covers the user id text, which depends on the remembered account.
 */
#include "progression/PlayerData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/BalanceData.h"
#include "engine/core/Log.h"
#include "online/LoginManager.h"
#include "progression/PlayerDataJson.h"
#include "progression/ProfileStore.h"
#include "support/SavedRecordSamples.h"
#include "support/TestContent.h"

namespace {

// Level n needs NeedExp[n - 1] to be completed: 10 for level 1 and 20 for level 2, which is the
// last.
BalanceData TwoLevels() {
    BalanceData balance;
    balance.NeedExp = {10, 20};
    return balance;
}

}  // namespace

// Runs the table-taking functions over both sides of each boundary and beyond the last level.
TEST(PlayerDataLevels, FollowTheRunningSumsOfTheTableAndStopAtTheLastLevel) {
    struct Case {
        int32_t experience;
        int32_t level;
        int32_t within;
        int32_t need;
    };
    // 29 is past the first 10, so it is level 2 with 19 of 20. At 30 the table is used up: the
    // level stays 2 and the remainder simply grows, so 75 gives 65 of 20.
    const Case cases[] = {
        {0, 1, 0, 10},   {1, 1, 1, 10},   {9, 1, 9, 10},   {10, 2, 0, 20},
        {29, 2, 19, 20}, {30, 2, 20, 20}, {75, 2, 65, 20},
    };
    const BalanceData balance = TwoLevels();
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerData::GetLevel(balance, c.experience), c.level) << c.experience;
        EXPECT_EQ(PlayerData::GetNowRemainder(balance, c.experience), c.within) << c.experience;
        EXPECT_EQ(PlayerData::GetNeedExperience(balance, c.level), c.need) << c.experience;
        // The result is a fraction, not a number out of 100, and it is not capped on the last
        // level: 65 / 20 is 3.25.
        EXPECT_FLOAT_EQ(PlayerData::GetExperiencePercent(balance, c.experience),
                        static_cast<float>(c.within) / static_cast<float>(c.need))
            << c.experience;
    }
    // Levels start at 1, so 0 and 3 both lie outside a table of two and need nothing.
    EXPECT_EQ(PlayerData::GetNeedExperience(balance, 0), 0);
    EXPECT_EQ(PlayerData::GetNeedExperience(balance, 3), 0);
}

TEST(PlayerDataLevels, AJobReadsItsOwnExperienceThroughTheInstalledTable) {
    TestContent content;
    // The calls below that take a Job pass no table, so the one they use has to be installed
    // first.
    content.Get().Balance.BalanceData = TwoLevels();
    PlayerData profile;
    EXPECT_EQ(profile.GetJobExperience(Job::Priest), 0);
    EXPECT_EQ(profile.GetLevel(Job::Priest), 1);
    EXPECT_FLOAT_EQ(profile.GetExperiencePercent(Job::Priest), 0.0f);

    profile.PlusEXP(Job::Priest, 7);
    // Gains add up: 7 + 22 = 29, which is level 2 with 19 of 20, or 0.95.
    profile.PlusEXP(Job::Priest, 22);
    EXPECT_EQ(profile.GetJobExperience(Job::Priest), 29);
    EXPECT_EQ(profile.GetLevel(Job::Priest), 2);
    EXPECT_EQ(profile.GetNowRemainder(Job::Priest), 19);
    EXPECT_FLOAT_EQ(profile.GetExperiencePercent(Job::Priest), 0.95f);
    EXPECT_EQ(profile.GetLevel(Job::Magician), 1);
    // Asking for the Magician's level must not create an entry, since entries in this map are
    // written to the saved profile.
    EXPECT_EQ(profile.JobExperience.count(Job::Magician), 0u);

    // 29 + INT32_MAX does not fit in 32 bits; the sum stops at the maximum instead of wrapping to
    // a negative value.
    profile.PlusEXP(Job::Priest, INT32_MAX);
    EXPECT_EQ(profile.GetJobExperience(Job::Priest), INT32_MAX);
}

TEST(PlayerDataClears, CountPerJobAndDifficultyAndIgnoreValuesThatAreNoJob) {
    PlayerData profile;
    // Other jobs clear the stage first, to show that the Priest's flag does not react to their
    // counts.
    profile.StageClear(Job::Adventurer, StageDifficulty::Normal);
    profile.StageClear(Job::Magician, StageDifficulty::Normal);
    EXPECT_FALSE(profile.Get_StageClearFlag(Job::Priest, StageDifficulty::Normal));

    profile.StageClear(Job::Priest, StageDifficulty::Normal);
    profile.StageClear(Job::Priest, StageDifficulty::Normal);
    EXPECT_TRUE(profile.Get_StageClearFlag(Job::Priest, StageDifficulty::Normal));
    EXPECT_EQ(profile.Priest_StageClearCount.at(StageDifficulty::Normal), 2);
    EXPECT_FALSE(profile.Get_StageClearFlag(Job::Priest, StageDifficulty::Hard));

    profile.Priest_StageClearCount[StageDifficulty::Hard] = 0;  // an entry of 0 is no clear
    EXPECT_FALSE(profile.Get_StageClearFlag(Job::Priest, StageDifficulty::Hard));

    // A value outside the jobs is neither counted nor reported as cleared.
    const Job noJob = static_cast<Job>(7);
    profile.StageClear(noJob, StageDifficulty::Easy);
    EXPECT_FALSE(profile.Get_StageClearFlag(noJob, StageDifficulty::Easy));
    // Four entries are one for the Adventurer, one for the Magician and two for the Priest, whose
    // Hard entry of 0 was added by hand. A fifth would mean the invalid job was stored somewhere.
    EXPECT_EQ(profile.Adventurer_StageClearCount.size() + profile.Priest_StageClearCount.size() +
                  profile.Magician_StageClearCount.size(),
              4u);
}

// The writer is installed only to prove that it is not called.
TEST(PlayerDataStories, AreUnseenUntilShownAndShowingDoesNotSave) {
    std::vector<PlayerData> saved;
    ProfileStore::SetWriter([&saved](const PlayerData& profile) { saved.push_back(profile); });
    PlayerData profile;
    EXPECT_FALSE(profile.GetJobStoryFlags(Job::Magician));
    profile.ShowJobStoryFlags(Job::Magician);
    // Removed before the checks, because the writer refers to a local list.
    ProfileStore::SetWriter({});
    EXPECT_TRUE(profile.GetJobStoryFlags(Job::Magician));
    EXPECT_FALSE(profile.GetJobStoryFlags(Job::Adventurer));
    EXPECT_TRUE(saved.empty());
}

// The text can be compared whole because nlohmann::json sorts object keys, with capitals before
// small letters: "quest" therefore comes after "RefreshFlag". Jobs and difficulties are written by
// name, quests by number.
TEST(PlayerDataJson, WritesEveryMemberWithDifficultiesByNameAndTheDateAsIsoText) {
    const nlohmann::json json = ToJson(FullProfile());
    EXPECT_EQ(json.dump(),
              R"({"Adventurer_StageClearCount":{"Easy":2},"BGMMuteFlag":true,"HardTutoFlag":true,)"
              R"("JobExperience":{"Adventurer":12,"Magician":340,"Priest":7},)"
              R"("JobStoryFlags":{"Magician":false,"Priest":true},)"
              R"("Magician_StageClearCount":{"Easy":1},"NormalTutoFlag":true,"PlayCount":9,)"
              R"("PlayerQuestData":{"QuestTime":"2026-12-24T09:05:07","Quests":[)"
              R"({"Count":45,"RefreshFlag":true,"quest":1},{"Count":0,"RefreshFlag":false,"quest":19}]},)"
              R"("Priest_StageClearCount":{"Hard":3,"Normal":1},"SFXMuteFlag":true,)"
              R"("StoryRePlayFlag":true,"TutorialFlag":true})");
    // A profile that never drew quests still writes a date, the earliest one.
    EXPECT_EQ(ToJson(PlayerData())["PlayerQuestData"]["QuestTime"], "0001-01-01T00:00:00");
}

TEST(PlayerDataJson, ReadsBackWhatItWroteAndKeepsANewProfilesValuesForAbsentMembers) {
    PlayerData read;
    std::string error;
    // Goes through text and back, so parsing is covered as well as the conversion between objects.
    ASSERT_TRUE(FromJson(nlohmann::json::parse(ToJson(FullProfile()).dump()), read, error)) << error;
    EXPECT_EQ(ToJson(read), ToJson(FullProfile()));

    // Member names match regardless of case, unknown ones are passed over, and absent ones keep a
    // new profile's values. The date loses its fraction and its offset without being converted:
    // 23:59:59 stays 23:59:59.
    PlayerData partial;
    ASSERT_TRUE(FromJson(
        nlohmann::json::parse(
            R"({"playcount": 4, "PlayerQuestData": {"QuestTime": "2025-03-01T23:59:59.1234567+09:00"},
                                 "Unknown": 1, "bgmmuteflag": true})"),
        partial, error))
        << error;
    EXPECT_EQ(partial.PlayCount, 4);
    EXPECT_TRUE(partial.BGMMuteFlag);
    EXPECT_TRUE(partial.PlayerQuestData.Quests.empty());
    EXPECT_EQ(partial.PlayerQuestData.QuestTime, (engine::LocalDateTime{2025, 3, 1, 23, 59, 59}));
}

TEST(PlayerDataJson, RejectsWhatNoProfileHoldsAndKeepsTheTarget) {
    // In order: an unknown job name, a boolean for a number, a day that February lacks, a number
    // for a date, and a quest number out of range.
    const char* const cases[] = {
        R"({"JobExperience": {"Thief": 3}})",
        R"({"PlayCount": true})",
        R"({"PlayerQuestData": {"QuestTime": "2025-02-30T00:00:00"}})",
        R"({"PlayerQuestData": {"QuestTime": 5}})",
        R"({"PlayerQuestData": {"Quests": [{"quest": 99}]}})",
    };
    for (const char* text : cases) {
        PlayerData target;
        // A value other than the default, so that both a reset and a partly filled target would be
        // noticed.
        target.PlayCount = 5;
        std::string error;
        EXPECT_FALSE(FromJson(nlohmann::json::parse(text), target, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(target.PlayCount, 5) << text;
    }
}

TEST(PlayerDataOptions, EachChangeFlipsItsOwnFlagAndSavesTheProfile) {
    std::vector<PlayerData> saved;
    ProfileStore::SetWriter([&saved](const PlayerData& profile) { saved.push_back(profile); });
    PlayerData profile;
    profile.ChangeBGMMuteFlag();
    profile.ChangeSFXMuteFlag();
    profile.ChangeStoryRePlayFlag();
    profile.ChangeSFXMuteFlag();
    ProfileStore::SetWriter({});

    ASSERT_EQ(saved.size(), 4u);
    // One row per save, with the columns music, effects and story. Effects are switched twice, so
    // they are on in rows two and three and off again in the last.
    const bool expected[4][3] = {
        {true, false, false}, {true, true, false}, {true, true, true}, {true, false, true}};
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].BGMMuteFlag, expected[i][0]) << i;
        EXPECT_EQ(saved[i].SFXMuteFlag, expected[i][1]) << i;
        EXPECT_EQ(saved[i].StoryRePlayFlag, expected[i][2]) << i;
    }
}

TEST(PlayerDataOptions, WithoutASaveStoreTheChangeStillHappensAndTheSkippedSaveIsLogged) {
    // The writer is shared by the process, so one left over from another test would make this one
    // meaningless.
    ASSERT_FALSE(ProfileStore::HasWriter());
    std::vector<std::string> lines;
    const int sink = engine::Log::AddSink([&lines](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Debug) lines.emplace_back(message);
    });
    PlayerData profile;
    profile.ChangeBGMMuteFlag();
    // The sink refers to a local list and has to go before that list does.
    engine::Log::RemoveSink(sink);
    EXPECT_TRUE(profile.BGMMuteFlag);
    EXPECT_EQ(lines.size(), 1u);
}

TEST(LoginManagerUserId, NamesTheRememberedAccountOrAsksToSignInAgain) {
    // Clears whatever an earlier test may have left, since the remembered user is shared.
    LoginManager::ForgetUser();
    // Spelled out once to pin the wording the player sees; the last check uses the constant and so
    // ties the two together.
    EXPECT_EQ(LoginManager::GetUserID(), "로그인 실패 재접속을 해주세요");
    LoginManager::RememberUser("abc123");
    EXPECT_EQ(LoginManager::GetUserID(), "abc123");
    LoginManager::ForgetUser();
    EXPECT_EQ(LoginManager::GetUserID(), LoginManager::NoAccountText);
}
