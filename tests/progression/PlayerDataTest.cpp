#include "progression/PlayerData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "online/LoginManager.h"
#include "progression/ProfileStore.h"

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
    const bool expected[4][3] = {
        {true, false, false}, {true, true, false}, {true, true, true}, {true, false, true}};
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].BGMMuteFlag, expected[i][0]) << i;
        EXPECT_EQ(saved[i].SFXMuteFlag, expected[i][1]) << i;
        EXPECT_EQ(saved[i].StoryRePlayFlag, expected[i][2]) << i;
    }
}

TEST(PlayerDataOptions, WithoutASaveStoreTheChangeStillHappensAndTheSkippedSaveIsLogged) {
    ASSERT_FALSE(ProfileStore::HasWriter());
    std::vector<std::string> lines;
    const int sink = engine::Log::AddSink([&lines](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Debug) lines.emplace_back(message);
    });
    PlayerData profile;
    profile.ChangeBGMMuteFlag();
    engine::Log::RemoveSink(sink);
    EXPECT_TRUE(profile.BGMMuteFlag);
    EXPECT_EQ(lines.size(), 1u);
}

TEST(LoginManagerUserId, NamesTheRememberedAccountOrAsksToSignInAgain) {
    LoginManager::ForgetUser();
    EXPECT_EQ(LoginManager::GetUserID(), "로그인 실패 재접속을 해주세요");
    LoginManager::RememberUser("abc123");
    EXPECT_EQ(LoginManager::GetUserID(), "abc123");
    LoginManager::ForgetUser();
    EXPECT_EQ(LoginManager::GetUserID(), LoginManager::NoAccountText);
}
