/*
 * Turns a run into JSON and back through RecordJson. Reading goes in stages: the text fills a
 * fresh run, NamesOnlyRealEntries looks for Null identifiers in it, and only a result that passes
 * both replaces the caller's run.
 */
#include "run/StageGameDataJson.h"

#include <algorithm>
#include <utility>

#include "run/RecordJson.h"

// The identifiers every rule looks a record up for; Null has no record.
bool NamesOnlyRealEntries(const StageGameData& data, std::string& error) {
    for (size_t i = 0; i < data.HaveItems.size(); ++i) {
        // The pointer is followed without a test, so the list must hold no null pointers.
        // Positions count from zero: a Null in the second owned item reports "HaveItems[1].item is
        // Null".
        if (data.HaveItems[i]->item == Item::Null) {
            error = "HaveItems[" + std::to_string(i) + "].item is Null";
            return false;
        }
    }
    for (size_t i = 0; i < data.HaveTreasures.size(); ++i) {
        const StageTreasureData& treasure = *data.HaveTreasures[i];
        if (treasure.treasure == Treasure::Null) {
            error = "HaveTreasures[" + std::to_string(i) + "].treasure is Null";
            return false;
        }
        // The message gives the treasure's position, not the place of the Null inside its
        // PlusItems.
        if (std::ranges::find(treasure.PlusItems, Item::Null) != treasure.PlusItems.end()) {
            error = "HaveTreasures[" + std::to_string(i) + "].PlusItems holds Null";
            return false;
        }
    }
    if (std::ranges::find(data.StateData.Select_Item, Item::Null) != data.StateData.Select_Item.end()) {
        error = "StateData.Select_Item holds Null";
        return false;
    }
    if (std::ranges::find(data.StateData.Select_Treasure, Treasure::Null) !=
        data.StateData.Select_Treasure.end()) {
        error = "StateData.Select_Treasure holds Null";
        return false;
    }
    return true;
}

nlohmann::json ToJson(const StageGameData& data) {
    return RecordJson::Write(data);
}

bool FromJson(const nlohmann::json& json, StageGameData& out, std::string& error) {
    StageGameData read;
    if (!RecordJson::Read(json, read, error, "")) return false;
    if (!NamesOnlyRealEntries(read, error)) return false;
    // Moved because a run cannot be copied.
    out = std::move(read);
    return true;
}
