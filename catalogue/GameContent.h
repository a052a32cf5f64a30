#pragma once
// Everything authored that the rules read: the item and treasure catalogues, the balance record
// and the job records. It is loaded once (ContentLoader) and installed process-wide; rules reach
// it through ItemManager::Instance(), TreasureManager::Instance(), BalanceManager::Instance() and
// GameContent::Installed().
//
// Installing replaces the whole catalogue at once; references handed out by the old one stay
// valid only while someone still holds the old shared pointer. Tests install a small catalogue
// of their own (tests/support/TestContent.h) and restore the previous one afterwards.

#include <cstdint>
#include <map>
#include <memory>

#include "catalogue/BalanceManager.h"
#include "catalogue/ItemManager.h"
#include "catalogue/JobData.h"
#include "catalogue/TreasureManager.h"
#include "rulecore/Enums.h"

struct GameContent {
    ItemManager Items;
    TreasureManager Treasures;
    BalanceManager Balance;
    std::map<Job, JobData> JobDatas;

    // nullptr uninstalls. Main thread only, like all game logic.
    static void Install(std::shared_ptr<const GameContent> content);
    // The installed content, or nullptr (the game scene uses that to detect a start without the
    // intro).
    static const std::shared_ptr<const GameContent>& Installed();
    static bool IsInstalled() { return Installed() != nullptr; }
    // Rises with every Install: a record looked up under one count stays where it is until the
    // next, so a hot path may keep the pointer that long (StageTreasureData does).
    static uint64_t InstallCount() { return installCount; }

private:
    inline static uint64_t installCount = 0;
};
