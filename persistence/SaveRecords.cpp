#include "persistence/SaveRecords.h"

#include "run/StageGameDataJson.h"

namespace nrbf {

bool CheckLoaded(const PlayerData& /*profile*/, std::string& /*error*/) {
    // Every value of a profile is checked while it is read (names, ranges, dates).
    return true;
}

bool CheckLoaded(const StageGameData& run, std::string& error) {
    return NamesOnlyRealEntries(run, error);
}

}  // namespace nrbf
