#include "server/RecordCheck.h"

#include <nlohmann/json.hpp>

#include "progression/PlayerDataJson.h"
#include "run/StageGameDataJson.h"

namespace {

// Parses the text as one JSON object that the load answer can carry on a single line.
bool ParseOneLineObject(std::string_view text, nlohmann::json& json, std::string& error) {
    if (text.find_first_of("\r\n") != std::string_view::npos || text.find("<br>") != std::string_view::npos) {
        error = "the record must be written on one line";
        return false;
    }
    json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "the record is not valid JSON";
        return false;
    }
    if (!json.is_object()) {
        error = "the record must be a JSON object";
        return false;
    }
    return true;
}

}  // namespace

namespace record_check {

bool IsStageGameData(std::string_view text, std::string& error) {
    nlohmann::json json;
    if (!ParseOneLineObject(text, json, error)) return false;
    StageGameData read;
    return FromJson(json, read, error);
}

bool IsPlayerData(std::string_view text, std::string& error) {
    nlohmann::json json;
    if (!ParseOneLineObject(text, json, error)) return false;
    PlayerData read;
    return FromJson(json, read, error);
}

}  // namespace record_check
