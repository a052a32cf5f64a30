// A save interrupted at any moment (the process killed, the power cut) leaves the old file or the
// new one, never a damaged one. A child process saves the profile over and over and is killed
// with SIGKILL at a random moment, many times; after every kill the file must load and hold one
// of the profiles the child wrote.
//
// CTest runs it for about two seconds; REELDEBT_CRASH_TEST_SECONDS runs it longer.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "persistence/DataSaveLoad.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Profile number n: every field follows from n, so a profile made of two saves would show.
PlayerData ProfileNumber(int32_t n) {
    PlayerData profile;
    profile.PlayCount = n;
    profile.JobExperience = {{Job::Adventurer, n * 3}, {Job::Priest, n * 5}};
    profile.Priest_StageClearCount = {{StageDifficulty::Easy, n % 7}};
    for (int32_t i = 0; i < n % 3 + 1; ++i)
        profile.PlayerQuestData.Quests.push_back({Quest::Spin, n + i, true});
    profile.TutorialFlag = n % 2 == 1;
    return profile;
}

bool IsProfileNumber(const PlayerData& profile) {
    const PlayerData expected = ProfileNumber(profile.PlayCount);
    return profile.JobExperience == expected.JobExperience &&
           profile.Priest_StageClearCount == expected.Priest_StageClearCount &&
           profile.PlayerQuestData.Quests.size() == expected.PlayerQuestData.Quests.size() &&
           profile.TutorialFlag == expected.TutorialFlag;
}

double CrashSeconds() {
    if (const char* text = std::getenv("REELDEBT_CRASH_TEST_SECONDS"); text && *text) return std::atof(text);
    return 2.0;
}

}  // namespace

TEST(SaveCrashTest, AKilledSaveLeavesTheOldOrTheNewFileNeverADamagedOne) {
    TempFolder folder;
    ZUR_FileIO::Func::UseBuiltInKey();
    DataSaveLoad::platformpath = folder.Path();
    const fs::path file = folder.Path() / "Data" / "PlayerData";
    ASSERT_TRUE(DataSaveLoad::SaveFile(ProfileNumber(1)));

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 5'000);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(CrashSeconds());
    int32_t next = 2;  // the child writes numbers from here on
    int kills = 0;
    while (std::chrono::steady_clock::now() < end || kills < 20) {
        // The child reports every finished save on a pipe; the kill comes at a random moment after
        // its first one, so it falls into a later save however busy the machine is.
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(saved[0]);
            for (int32_t n = next;; ++n) {
                DataSaveLoad::SaveFile(ProfileNumber(n));
                const char done = 1;
                if (::write(saved[1], &done, 1) != 1) ::_exit(1);
            }
        }
        ::close(saved[1]);
        char done = 0;
        ASSERT_EQ(::read(saved[0], &done, 1), 1);
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        ::close(saved[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ++kills;

        PlayerData loaded;
        std::string error;
        ASSERT_EQ(DataSaveLoad::LoadFile(loaded, error), ZUR_FileIO::Func::LoadResult::Loaded)
            << "after kill " << kills << ": " << error;
        ASSERT_TRUE(IsProfileNumber(loaded)) << "after kill " << kills << ": a mixed profile";
        ASSERT_GE(loaded.PlayCount, 1);
        next = std::max(next, loaded.PlayCount + 1);
    }
    // Every child finished at least one save before it was killed.
    EXPECT_GT(next, kills + 1) << kills << " kills";
    RecordProperty("kills", kills);
    RecordProperty("saves", next - 1);
    // Nothing was ever found unreadable (a damaged file would have been moved aside).
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
    }
    DataSaveLoad::platformpath.clear();
}
