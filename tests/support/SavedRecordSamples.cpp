/*
 * Fills a profile and a run with fixed values, chosen so that a member lost or exchanged on its
 * way through a stored form shows up as a difference. FullRun passes owned items, the treasure,
 * the state, experience and the rarity bonus through the run's own methods and assigns the other
 * members directly.
 */
#include "tests/support/SavedRecordSamples.h"

#include <memory>

PlayerData FullProfile() {
    PlayerData profile;
    profile.JobExperience = {{Job::Adventurer, 12}, {Job::Priest, 7}, {Job::Magician, 340}};
    // The three maps differ in their keys or counts, so one job's map stored under another job's
    // name can't compare equal.
    profile.Adventurer_StageClearCount = {{StageDifficulty::Easy, 2}};
    profile.Priest_StageClearCount = {{StageDifficulty::Normal, 1}, {StageDifficulty::Hard, 3}};
    profile.Magician_StageClearCount = {{StageDifficulty::Easy, 1}};
    profile.PlayerQuestData.Quests = {{Quest::Spin, 45, true}, {Quest::Add_Dragon, 0, false}};
    // Six different numbers, so exchanging two of them changes the record.
    profile.PlayerQuestData.QuestTime = {2026, 12, 24, 9, 5, 7};
    profile.JobStoryFlags = {{Job::Priest, true}, {Job::Magician, false}};
    profile.NormalTutoFlag = true;
    profile.HardTutoFlag = true;
    profile.BGMMuteFlag = true;
    profile.SFXMuteFlag = true;
    profile.StoryRePlayFlag = true;
    profile.TutorialFlag = true;
    profile.PlayCount = 9;
    return profile;
}

StageGameData FullRun(size_t items) {
    StageGameData run;
    // With i = 2 this makes a Slime with GetGoldFlag false, TurnIndex 2, Multiple about 0.3 and
    // PlusGold -2. With items = 0 the run owns no item but still gets its treasure and the other
    // values.
    for (size_t i = 0; i < items; ++i) {
        auto item = std::make_shared<StageItemData>(i % 2 ? Item::Pig : Item::Slime);
        item->GetGoldFlag = i % 3 == 0;
        item->TurnIndex = static_cast<int32_t>(i);
        // Tenths have no exact binary form, so a stored form that keeps too few digits gives back
        // another float.
        item->Multiple = 0.1f * static_cast<float>(i + 1);
        item->PlusGold = -static_cast<int32_t>(i);
        item->EternalPlusGold = 7;
        item->Stack = 2;
        run.AddHaveItem(item);
    }
    auto treasure = std::make_shared<StageTreasureData>(Treasure::Bandits);
    treasure->Gold = 5;
    treasure->PlusItems = {Item::Key, Item::Coin};
    treasure->Turn = 3;
    treasure->Stack = 4;
    run.AddHaveTreasure(treasure);
    run.ChangeGameState(GameState::SelectTreasure);
    // Assigned after ChangeGameState, so these offers stand whatever the state change does to
    // StateData.
    run.StateData.Select_Item = {Item::Key};
    run.StateData.Select_Treasure = {Treasure::Bandits, Treasure::Lucky_Coin};
    run.NowJob = Job::Magician;
    run.LastJob = Job::Priest;
    run.NowStageDifficulty = StageDifficulty::Hard;
    run.GameMoney = -12;
    run.Remove_Item = 1;
    run.Spin_Item = 2;
    run.SpinCount = 14;
    run.AdsSpinItemCount = 3;
    run.AdsRemoveItemCount = 4;
    run.AdsSpinCount = 5;
    run.GameFinishAdsFlag = true;
    run.AddExperienceCount(ExperienceAct::Spin);
    run.AddExperienceCount(ExperienceAct::Tax);
    run.PlusRarePercent(ItemRare::Rare, 1.5f);
    run.LogData.SpinCount = 14;
    run.LogData.Game_RemoveItems[Item::SpinItem] = 2;
    return run;
}
