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

template <>
struct RecordName<PlayerData> {
    static constexpr std::string_view value = "PlayerData";
};
template <>
struct RecordName<PlayerQuestData> {
    static constexpr std::string_view value = "PlayerQuestData";
};
template <>
struct RecordName<Player_Quest> {
    static constexpr std::string_view value = "Player_Quest";
};
template <>
struct RecordName<StageGameData> {
    static constexpr std::string_view value = "StageGameData";
};
template <>
struct RecordName<StageItemData> {
    static constexpr std::string_view value = "StageItemData";
};
template <>
struct RecordName<StageTreasureData> {
    static constexpr std::string_view value = "StageTreasureData";
};
template <>
struct RecordName<StageGameStateData> {
    static constexpr std::string_view value = "StageGameStateData";
};
template <>
struct RecordName<Player_Log_Data> {
    static constexpr std::string_view value = "Player_Log_Data";
};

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
