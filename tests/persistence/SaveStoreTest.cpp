/*
 * Runs the save store against real files in a temporary folder: records are written through
 * DataSaveLoad and ZUR_FileIO, then read back whole, outdated, damaged, under another key or not
 * at all. Reads go either into a local record or, through DataManager, into the live records that
 * StageGameManager holds. The store's path and key, the live records and the profile's writer are
 * shared by the whole process, so the fixture sets the first two before a test and resets all of
 * them after it. Two cut-down record types write files under the real records' names to stand for
 * older saves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controller/StageGameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "persistence/AtomicFile.h"
#include "persistence/DataManager.h"
#include "persistence/DataSaveLoad.h"
#include "persistence/SaveSettings.h"
#include "progression/PlayerDataJson.h"
#include "progression/ProfileStore.h"
#include "rulecore/ZUR_StringControl.h"
#include "run/StageGameDataJson.h"
#include "support/SavedRecordSamples.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The save store pointed at a fresh folder with the built-in key; the live records and the
// profile's writer go back to a new game's afterwards.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Key and path are static state, so both are set here and a test does not depend on which
        // one ran before it.
        ZUR_FileIO::Func::UseBuiltInKey();
        DataSaveLoad::platformpath = folder.Path();
    }
    void TearDown() override {
        ZUR_FileIO::Func::UseBuiltInKey();
        DataSaveLoad::platformpath.clear();
        ProfileStore::SetWriter({});
        StageGameManager::AccessPlayerData() = PlayerData();
        StageGameManager::AccessGameData() = StageGameData();
    }

    // The store puts its files in a "Data" folder below its path, each named after its record and
    // without an extension.
    fs::path FileOf(std::string_view name) const { return folder.Path() / "Data" / name; }

    // Reduces the result to loaded or not and drops the error text. A record recovered from its
    // backup counts as loaded too.
    template <typename T>
    bool Load(T& record) {
        std::string error;
        return DataSaveLoad::LoadFile(record, error) == ZUR_FileIO::Func::LoadResult::Loaded;
    }

    TempFolder folder;
};

// Old versions of the records, as an earlier game might have written them: the same class
// names, fewer members, and a nested record left null.
struct OldProfile {
    std::map<Job, int32_t> JobExperience;
    // The leading :: is needed because the member has the same name as its type. The current
    // record holds this member by value; a pointer here lets the file contain a null.
    std::shared_ptr<::PlayerQuestData> PlayerQuestData;  // null
    int32_t PlayCount = 0;

    template <typename Self, typename Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        // These names are what the reader matches against the members of the real record, so they
        // have to stay spelled as they are there.
        visit("JobExperience", self.JobExperience, MemberKind::Field);
        visit("PlayerQuestData", self.PlayerQuestData, MemberKind::Field);
        visit("PlayCount", self.PlayCount, MemberKind::Field);
    }
};

struct OldRun {
    int32_t GameMoney = 0;
    int32_t SpinCount = 0;

    template <typename Self, typename Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("GameMoney", self.GameMoney, MemberKind::Field);
        visit("SpinCount", self.SpinCount, MemberKind::Property);
    }
};

}  // namespace

// The specialisations stand outside the unnamed namespace because they must be declared in a
// namespace that encloses nrbf, and before the first use that would instantiate the template. They
// make the old types pass for the real records in the file.
template <>
struct nrbf::RecordName<OldProfile> {
    static constexpr std::string_view value = "PlayerData";
};
template <>
struct nrbf::RecordName<OldRun> {
    static constexpr std::string_view value = "StageGameData";
};

TEST_F(SaveStoreTest, BothRecordsComeBackWithEveryFieldAsTheyWereSaved) {
    ASSERT_TRUE(DataSaveLoad::SaveFile(FullProfile()));
    ASSERT_TRUE(DataSaveLoad::SaveFile(FullRun()));
    EXPECT_TRUE(fs::is_regular_file(FileOf("PlayerData")));
    EXPECT_TRUE(fs::is_regular_file(FileOf("StageGameData")));
    // The encrypted form is made of whole 16-byte blocks.
    EXPECT_EQ(fs::file_size(FileOf("PlayerData")) % 16, 0u);

    PlayerData profile;
    StageGameData run;
    ASSERT_TRUE(Load(profile));
    ASSERT_TRUE(Load(run));
    // Comparing the JSON forms checks all the members ToJson writes at once, nested ones included.
    EXPECT_EQ(ToJson(profile), ToJson(FullProfile()));
    EXPECT_EQ(ToJson(run), ToJson(FullRun()));
    EXPECT_EQ(run.HaveItems[2]->Multiple, 0.3f);  // the very float, not a rounded one
}

TEST_F(SaveStoreTest, AShorterRecordOverALongerFileLeavesNoTailAndReadsAsTheNewRecord) {
    // Forty items first, then one: writing over the old file without shortening it would leave the
    // end of the longer record behind.
    ASSERT_TRUE(DataSaveLoad::SaveFile(FullRun(40)));
    const auto longSize = fs::file_size(FileOf("StageGameData"));
    ASSERT_TRUE(DataSaveLoad::SaveFile(FullRun(1)));
    EXPECT_LT(fs::file_size(FileOf("StageGameData")), longSize);
    StageGameData run;
    ASSERT_TRUE(Load(run));
    EXPECT_EQ(run.HaveItems.size(), 1u);
    // The previous file stays beside it as the backup.
    EXPECT_EQ(fs::file_size(AtomicFile::BackupOf(FileOf("StageGameData"))), longSize);
}

TEST_F(SaveStoreTest, AnOldFileGetsTheMissingQuestRecordAndCollectionsOfANewRecord) {
    OldProfile oldProfile;
    oldProfile.JobExperience = {{Job::Priest, 30}};
    oldProfile.PlayCount = 3;
    OldRun oldRun;
    oldRun.GameMoney = 55;
    oldRun.SpinCount = 6;
    std::string error;
    // SaveField takes the path separately, so an old type can be written exactly where the store
    // will look for the current record.
    ASSERT_TRUE(ZUR_FileIO::Func::SaveField(DataSaveLoad::GetDataPath("PlayerData"), oldProfile, error))
        << error;
    ASSERT_TRUE(ZUR_FileIO::Func::SaveField(DataSaveLoad::GetDataPath("StageGameData"), oldRun, error))
        << error;

    PlayerData profile;
    profile.PlayerQuestData.Quests = {{Quest::Spin, 1, true}};  // what the live record held
    ASSERT_TRUE(Load(profile));
    EXPECT_EQ(profile.GetJobExperience(Job::Priest), 30);
    EXPECT_EQ(profile.PlayCount, 3);
    // The null in the file turns into a new quest record; the quest set above must not survive the
    // load.
    EXPECT_TRUE(profile.PlayerQuestData.Quests.empty());
    EXPECT_EQ(profile.PlayerQuestData.QuestTime, engine::LocalDateTime{});

    StageGameData run;
    // OldRun has no item member at all, so this item shows that a member missing from the file is
    // reset and does not keep its previous value.
    run.AddHaveItem(std::make_shared<StageItemData>(Item::Key));
    ASSERT_TRUE(Load(run));
    EXPECT_EQ(run.GameMoney, 55);
    EXPECT_EQ(run.SpinCount, 6);
    EXPECT_TRUE(run.HaveItems.empty());
    EXPECT_TRUE(run.HaveTreasures.empty());
    EXPECT_TRUE(run.ExperienceCount.empty());
    EXPECT_TRUE(run.LogData.Game_AddItems.empty());
    EXPECT_EQ(run.State, GameState::Main);
}

TEST_F(SaveStoreTest, AnotherKeyReadsNothingAndLeavesTheLiveRecordAsItWas) {
    StageGameManager::AccessPlayerData() = FullProfile();
    DataManager::SaveLocalPlayerData();
    // A key of 16 characters is accepted; the 9 characters tried at the end of the test are
    // refused.
    ASSERT_TRUE(ZUR_FileIO::Func::SetKey("another key 16ch"));

    PlayerData& live = StageGameManager::AccessPlayerData();
    // The value 77 exists only in memory, so it would be gone if the failed load had replaced or
    // reset the live record.
    live.PlayCount = 77;
    EXPECT_FALSE(DataManager::LoadLocalPlayerData());
    EXPECT_EQ(live.PlayCount, 77);
    EXPECT_TRUE(live.TutorialFlag);

    // Nothing was lost: the unreadable file was moved aside, not left to be overwritten.
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(folder.Path() / "Data")) {
        keptAside |= entry.path().filename().string().starts_with("PlayerData.unreadable-");
    }
    EXPECT_TRUE(keptAside);
    EXPECT_FALSE(ZUR_FileIO::Func::SetKey("too short"));
}

TEST_F(SaveStoreTest, ADamagedFileIsMovedAsideAndItsBackupLoadsAndIsPutBack) {
    PlayerData first = FullProfile();
    first.PlayCount = 1;
    PlayerData second = FullProfile();
    second.PlayCount = 2;
    // The first save has nothing to back up; the second turns it into the backup. The file then
    // holds PlayCount 2 and the backup 1, so reading 1 below proves which of them was used.
    ASSERT_TRUE(DataSaveLoad::SaveFile(first));
    ASSERT_TRUE(DataSaveLoad::SaveFile(second));
    {
        // A block of garbage in the middle, as a bad sector would leave it.
        const auto size = static_cast<std::streamoff>(fs::file_size(FileOf("PlayerData")));
        // Opening for both reading and writing keeps the existing content. With out alone the file
        // would be emptied, and the test would no longer be about damage in the middle.
        std::fstream file(FileOf("PlayerData"), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(size / 2);
        file.write("ZZZZZZZZZZZZZZZZ", 16);
    }
    PlayerData read;
    ASSERT_TRUE(Load(read));
    EXPECT_EQ(read.PlayCount, 1);
    PlayerData again;
    ASSERT_TRUE(Load(again));  // from the file put back, without another save
    EXPECT_EQ(again.PlayCount, 1);
}

TEST_F(SaveStoreTest, NoFileReadsAsMissingAndCreatesTheFolder) {
    PlayerData& live = StageGameManager::AccessPlayerData();
    live.PlayCount = 4;
    // A missing file is reported as false and leaves the live record alone, just like an
    // unreadable one.
    EXPECT_FALSE(DataManager::LoadLocalPlayerData());
    EXPECT_FALSE(DataManager::LoadLocalGameData());
    EXPECT_EQ(live.PlayCount, 4);
    EXPECT_TRUE(DataSaveLoad::GetFolderExist());
}

TEST_F(SaveStoreTest, AFailedWriteKeepsTheLastGoodFileAndIsLoggedOnce) {
    PlayerData good = FullProfile();
    ASSERT_TRUE(DataSaveLoad::SaveFile(good));
    // A folder where the temporary file should go: every write fails, whoever runs the test.
    fs::create_directory(AtomicFile::TemporaryOf(FileOf("PlayerData")));
    std::vector<std::string> errors;
    // The sink holds a reference to errors, so it has to be removed before that vector goes out of
    // scope.
    const int sink = engine::Log::AddSink([&errors](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error) errors.emplace_back(message);
    });
    PlayerData changed;
    // Two failures in a row must give one message, so that a save repeated during play does not
    // flood the log. The sink stays on through the successful save below, which must add no error.
    EXPECT_FALSE(DataSaveLoad::SaveFile(changed));
    EXPECT_FALSE(DataSaveLoad::SaveFile(changed));
    fs::remove(AtomicFile::TemporaryOf(FileOf("PlayerData")));
    EXPECT_TRUE(DataSaveLoad::SaveFile(good));
    engine::Log::RemoveSink(sink);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cannot save PlayerData"), std::string::npos) << errors[0];
    PlayerData read;
    ASSERT_TRUE(Load(read));
    EXPECT_EQ(ToJson(read), ToJson(good));
}

TEST_F(SaveStoreTest, TheOptionTogglesSaveTheProfileThroughTheStore) {
    DataManager::InstallLocalSaves();
    // No save is called after the toggle, so the file read next can only come from the writer
    // installed above.
    StageGameManager::AccessPlayerData().ChangeSFXMuteFlag();
    PlayerData read;
    ASSERT_TRUE(Load(read));
    EXPECT_TRUE(read.SFXMuteFlag);
}

TEST_F(SaveStoreTest, TheDataDirSettingPutsTheFilesUnderItsDataFolderAndTheKeySettingsAreUsed) {
    engine::Settings settings;
    settings.Set("data-dir", (folder.Path() / "custom").string());
    settings.Set("save-key", "0123456789abcdef");
    settings.Set("save-iv", "fedcba9876543210");
    std::vector<std::string> lines;
    const int sink = engine::Log::AddSink(
        [&lines](engine::LogLevel, std::string_view message) { lines.emplace_back(message); });
    // The settings have to be applied before the path is worked out, since the path call then
    // replaces the fixture's folder with the configured one.
    ConfigureSaves(settings);
    DataSaveLoad::SettingpathForDocumentsFile();
    DataManager::SaveLocalGameData();
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / "custom" / "Data" / "StageGameData"));
    EXPECT_TRUE(DataManager::LoadLocalGameData());

    // The file was written under the configured key, so failing to read it with the built-in one
    // shows that the settings were not ignored.
    ZUR_FileIO::Func::UseBuiltInKey();
    EXPECT_FALSE(DataManager::LoadLocalGameData());

    // At 25 characters this is no valid key. Whatever gets logged about it must not repeat the
    // value, which the search for "secret" below checks at all log levels.
    settings.Set("save-key", "secret-too-long-for-a-key");
    ConfigureSaves(settings);
    engine::Log::RemoveSink(sink);
    for (const std::string& line : lines) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    // TearDown clears only platformpath; the configured directory would otherwise carry over into
    // later tests.
    DataSaveLoad::SetEngineDataDirectory({});
}

TEST_F(SaveStoreTest, RemovingARecordTakesItsBackupAlongAndClearingEmptiesTheFolder) {
    ASSERT_TRUE(DataSaveLoad::SaveFile(FullProfile()));
    // The second save is what creates the backup whose removal is checked below.
    ASSERT_TRUE(DataSaveLoad::SaveFile(FullProfile()));
    ASSERT_TRUE(DataSaveLoad::SaveFile(FullRun()));
    ASSERT_TRUE(DataSaveLoad::CheckFile(AtomicFile::BackupOf(FileOf("PlayerData"))));
    // An empty record is enough here: its type selects the file, not its content.
    DataSaveLoad::RemoveFile(PlayerData());
    EXPECT_FALSE(DataSaveLoad::CheckFile(FileOf("PlayerData")));
    EXPECT_FALSE(DataSaveLoad::CheckFile(AtomicFile::BackupOf(FileOf("PlayerData"))));
    EXPECT_TRUE(DataSaveLoad::CheckFile(FileOf("StageGameData")));
    DataSaveLoad::ClearData();
    EXPECT_TRUE(fs::is_empty(folder.Path() / "Data"));
    EXPECT_TRUE(DataSaveLoad::GetFolderExist());
}

TEST(ZUR_StringControl, PlusStringsJoinsInOrderWithoutSeparator) {
    // The spaces in the result come from the parts themselves, and the empty part adds nothing.
    const std::vector<std::string> parts = {"1h ", "", "5m ", "9s"};
    EXPECT_EQ(ZUR_StringControl::Func::PlusStrings(parts), "1h 5m 9s");
    EXPECT_EQ(ZUR_StringControl::Func::PlusStrings({}), "");
}
