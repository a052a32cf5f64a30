#pragma once
// The run state as JSON: what the record server stores and the scenario tools print and accept.
// One object, members by name in the shape of StageGameData; see RecordJson.h for the rules.

#include <string>

#include <nlohmann/json.hpp>

#include "run/StageGameData.h"

nlohmann::json ToJson(const StageGameData& data);

// Reads a run state from its JSON form into out. Members absent from the text keep the values of
// a new run state. On an error, out is left untouched and error names the offending member; this
// includes owned items, treasures or offers whose identifier is Null, which no rule can handle.
bool FromJson(const nlohmann::json& json, StageGameData& out, std::string& error);

// Whether every owned item, treasure and offer entry names a real identifier (not Null); error
// names the first that does not. A run read from anywhere must pass this before it is played.
bool NamesOnlyRealEntries(const StageGameData& data, std::string& error);
