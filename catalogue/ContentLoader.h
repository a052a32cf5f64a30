#pragma once
// Loads the authored content folder into a GameContent:
//   items.json      {"ItemKindImages": {kind: image}, "items": [ItemData...]}
//   treasures.json  {"treasures": [TreasureData...]}
//   jobs.json       {"jobs": [JobData...]}
//   balance.json    the BalanceData fields
// (docs/content-format.md describes every field). Bad content never throws: every problem is
// collected with its file, record and field, and loading goes on so one pass shows them all.

#include <filesystem>
#include <memory>
#include <vector>

#include "catalogue/ContentError.h"
#include "catalogue/GameContent.h"
#include "rulecore/EffectRegistry.h"

struct ContentLoadResult {
    // Always set. Complete only when `errors` is empty; otherwise it holds what could be read,
    // which the content check still inspects, but the game must not run on it.
    std::shared_ptr<GameContent> content;
    std::vector<ContentError> errors;

    bool Ok() const { return errors.empty(); }
};

struct ContentLoader {
    static constexpr const char* ItemsFile = "items.json";
    static constexpr const char* TreasuresFile = "treasures.json";
    static constexpr const char* JobsFile = "jobs.json";
    static constexpr const char* BalanceFile = "balance.json";

    static ContentLoadResult Load(const std::filesystem::path& folder, const EffectRegistry& registry);

    // The folder named by the environment variable REELDEBT_CONTENT, else the build's shipped
    // content folder.
    static std::filesystem::path DefaultFolder();
};
