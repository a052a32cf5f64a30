#pragma once
// The profile as JSON: what the record server stores and the tools print and accept. One object,
// members by name in the shape of PlayerData; see run/RecordJson.h for the rules (clear counts
// are keyed "Easy", "Normal", "Hard"; QuestTime is ISO 8601 text).

#include <string>

#include <nlohmann/json.hpp>

#include "progression/PlayerData.h"

nlohmann::json ToJson(const PlayerData& data);

// Reads a profile from its JSON form into out. Members absent from the text keep the values of a
// new profile. On an error, out is left untouched and error names the offending member.
bool FromJson(const nlohmann::json& json, PlayerData& out, std::string& error);
