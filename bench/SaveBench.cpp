// What a local save costs without the disk: the run and the profile turned into their object
// graphs and encrypted (what happens at the end of every spin before the file is written), and
// the way back when the game starts. The file write and its fsync come on top and depend on the
// device.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "persistence/ZUR_FileIO.h"

namespace {

StageGameData RunOf(int itemCount) {
    StageGameData run;
    for (int i = 0; i < itemCount; ++i) {
        auto owned = std::make_shared<StageItemData>(static_cast<Item>(i % 57));
        owned->TurnIndex = i % 30;
        owned->EternalPlusGold = i;
        owned->Multiple = 1.5f;
        run.AddHaveItem(owned);
    }
    for (int i = 0; i < 12; ++i) {
        auto treasure = std::make_shared<StageTreasureData>(static_cast<Treasure>(i));
        treasure->PlusItems = {Item::Key};
        run.AddHaveTreasure(treasure);
    }
    run.ChangeGameState(GameState::SelectItem);
    run.StateData.Select_Item = {Item::Key, Item::Coin, Item::Slime};
    run.SpinCount = 120;
    run.AddExperienceCount(ExperienceAct::Spin);
    run.AddExperienceCount(ExperienceAct::Item_Add);
    run.PlusRarePercent(ItemRare::Epic, 2);
    return run;
}

PlayerData Profile() {
    PlayerData profile;
    profile.JobExperience = {{Job::Adventurer, 1200}, {Job::Priest, 300}, {Job::Magician, 45}};
    profile.Adventurer_StageClearCount = {{StageDifficulty::Easy, 4}, {StageDifficulty::Normal, 1}};
    profile.PlayerQuestData.Quests = {
        {Quest::Spin, 10, true}, {Quest::Add_Elf, 2, true}, {Quest::Destroy_Box, 0, false}};
    profile.JobStoryFlags = {{Job::Adventurer, true}};
    profile.PlayCount = 17;
    return profile;
}

void BM_SaveRunAndProfile(benchmark::State& state) {
    const StageGameData run = RunOf(static_cast<int>(state.range(0)));
    const PlayerData profile = Profile();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> runFile = ZUR_FileIO::Func::Encode(run);
        const std::vector<uint8_t> profileFile = ZUR_FileIO::Func::Encode(profile);
        bytes = runFile.size() + profileFile.size();
        benchmark::DoNotOptimize(runFile.data());
        benchmark::DoNotOptimize(profileFile.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveRunAndProfile)->Arg(25)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_LoadRunAndProfile(benchmark::State& state) {
    const std::vector<uint8_t> runFile = ZUR_FileIO::Func::Encode(RunOf(static_cast<int>(state.range(0))));
    const std::vector<uint8_t> profileFile = ZUR_FileIO::Func::Encode(Profile());
    for (auto _ : state) {
        StageGameData run;
        PlayerData profile;
        std::string error;
        if (!ZUR_FileIO::Func::Decode(runFile, run, error) ||
            !ZUR_FileIO::Func::Decode(profileFile, profile, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(run.HaveItems.data());
    }
}
BENCHMARK(BM_LoadRunAndProfile)->Arg(25)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
