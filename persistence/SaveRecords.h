#pragma once
// The two saved records (the profile and the run) and every record nested in them, as object
// graphs: their class names, and one call each way. Any other class in a file is refused.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "persistence/RecordGraph.h"
#include "progression/PlayerData.h"
#include "run/StageGameData.h"

namespace nrbf {

// Every record a save file may hold. A record's class name in the file is its C++ name, so the
// list names each once; its members come from its VisitFields.
#define REELDEBT_SAVED_RECORDS(X) \
    X(PlayerData)                 \
    X(PlayerQuestData)            \
    X(Player_Quest)               \
    X(StageGameData)              \
    X(StageItemData)              \
    X(StageTreasureData)          \
    X(StageGameStateData)         \
    X(Player_Log_Data)

#define REELDEBT_RECORD_NAME(Type)                       \
    template <>                                          \
    struct RecordName<Type> {                            \
        static constexpr std::string_view value = #Type; \
    };
REELDEBT_SAVED_RECORDS(REELDEBT_RECORD_NAME)
#undef REELDEBT_RECORD_NAME

// What a record read from a file must also satisfy before the game may use it.
bool CheckLoaded(const PlayerData& profile, std::string& error);
bool CheckLoaded(const StageGameData& run, std::string& error);

// The record's object graph, ending with the end-of-message record.
template <GraphRecord T>
std::vector<uint8_t> Serialize(const T& record) {
    std::vector<uint8_t> bytes;
    bytes.reserve(1024);
    GraphWriter(bytes).WriteStream(record);
    return bytes;
}

// Reads one object graph of the record's class into out. Members the stream lacks keep a fresh
// record's values. On an error, out is left as it was and error says why.
template <GraphRecord T>
bool Deserialize(std::span<const uint8_t> bytes, T& out, std::string& error) {
    Limits limits;
    limits.allowClass = [](std::string_view name) { return ClassesOf<T>().contains(name); };
    ParseResult parsed = Parse(bytes, limits);
    if (!parsed.graph) {
        error = parsed.error;
        return false;
    }
    T read;
    GraphReader reader(*parsed.graph);
    if (!reader.ReadRoot(read)) {
        error = reader.Error();
        return false;
    }
    if (!CheckLoaded(read, error)) return false;
    out = std::move(read);
    return true;
}

}  // namespace nrbf
