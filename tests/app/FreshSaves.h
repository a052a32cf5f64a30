#pragma once
// A game started by a test keeps its saves in a folder of its own, fresh for each test process
// and removed when it ends, never in the player's data directory (which a test would read too).

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/CommandLine.h"
#include "controller/StageGameManager.h"
#include "engine/ui/Application.h"
#include "persistence/DataSaveLoad.h"
#include "presentation/IntroManager.h"
#include "run/StageGameData.h"

#include <gtest/gtest.h>

#include <memory>

class FreshSaves {
public:
    static const std::filesystem::path& Folder() {
        static const FreshSaves saves;
        return saves.folder_;
    }

    // Empties the folder again (tests of one process share it).
    static void Empty() {
        std::error_code ignored;
        std::filesystem::remove_all(Folder(), ignored);
        std::filesystem::create_directories(Folder(), ignored);
    }

    // The options with the data directory pointed at the fresh folder. The live profile counts
    // the tutorial as played, so the title's invitation to it (a fresh profile's first start)
    // does not cover the screens the tests press on; a test of the invitation clears the flag.
    static LaunchOptions With(LaunchOptions options) {
        options.settings.Set("data-dir", Folder().string());
        StageGameManager::AccessPlayerData().TutorialFlag = true;
        return options;
    }

private:
    FreshSaves()
        : folder_(std::filesystem::temp_directory_path() /
                  ("reeldebt-app-test-" + std::to_string(::getpid()))) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        std::filesystem::create_directories(folder_, ignored);
    }
    ~FreshSaves() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path folder_;
};

// A test that starts the game as a new process would, on an empty save folder, and may quit and
// start it again on the same folder: each start begins with Forget().
class FreshProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshSaves::Empty();
        Forget();
    }
    void TearDown() override {
        game.reset();
        Forget();
    }

    // What a new process would hold before it reads its saves: an empty run and profile, and the
    // title's first start still to come.
    static void Forget() {
        StageGameManager::AccessGameData() = StageGameData();
        StageGameManager::AccessPlayerData() = PlayerData();
        IntroManager::Initial = false;
    }

    // What the saved files hold right now, read as a new process would.
    static StageGameData OnDisk() { return ReadSaved<StageGameData>(); }
    static PlayerData ProfileOnDisk() { return ReadSaved<PlayerData>(); }

    std::unique_ptr<engine::Application> game;

private:
    template <typename Saved>
    static Saved ReadSaved() {
        Saved saved;
        std::string error;
        EXPECT_EQ(DataSaveLoad::LoadFile(saved, error), ZUR_FileIO::Func::LoadResult::Loaded) << error;
        return saved;
    }
};
