/*
 * Hands profiles to the shared record code; reading fills a fresh profile that is moved out only
 * on success.
 */
#include "progression/PlayerDataJson.h"

#include <utility>

#include "run/RecordJson.h"

nlohmann::json ToJson(const PlayerData& data) {
    return RecordJson::Write(data);
}

bool FromJson(const nlohmann::json& json, PlayerData& out, std::string& error) {
    PlayerData read;
    if (!RecordJson::Read(json, read, error, "")) return false;
    out = std::move(read);
    return true;
}
