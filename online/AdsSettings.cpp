/*
 * Turns the game's text settings into an AdsSettings value. It starts from the struct's built-in
 * defaults and overwrites a field when the settings supply something usable, so a bad provider
 * name or countdown leaves that field as it was.
 */
#include "online/AdsSettings.h"

#include <cmath>

#include "engine/core/Log.h"

bool AdsSettings::ParseProvider(std::string_view name, AdsProvider& provider) {
    if (name == "house") {
        provider = AdsProvider::House;
    } else if (name == "none") {
        provider = AdsProvider::None;
    } else {
        return false;
    }
    return true;
}

AdsSettings AdsSettings::FromSettings(const engine::Settings& settings) {
    AdsSettings ads;
    // A missing key is silent, while a present but unknown name warns. The match is
    // case-sensitive, so "House" warns too.
    if (const auto name = settings.Find(kProviderKey); name && !ParseProvider(*name, ads.Provider)) {
        engine::LogWarning("settings: ads = \"" + *name +
                           "\" is neither \"house\" nor \"none\"; using house");
    }
    ads.RewardedAdUnitId = settings.GetString(kUnitIdKey, ads.RewardedAdUnitId);
    ads.GameId = settings.GetString(kGameIdKey, ads.GameId);
    ads.RewardedPlacement = settings.GetString(kPlacementKey, ads.RewardedPlacement);
    const float seconds = settings.GetFloat(kHouseSecondsKey, ads.HouseSeconds);
    // A card that never ends (or ends before it began) would make the reward impossible or free.
    if (std::isfinite(seconds) && seconds > 0.0f && seconds <= 600.0f) {
        ads.HouseSeconds = seconds;
    } else {
        // HouseSeconds is not assigned here, so the default named in the message is the one in
        // force. 0 and 601 land here, 600 does not.
        engine::LogWarning("settings: ads-house-seconds must lie in (0, 600]; using " +
                           std::to_string(int(kDefaultHouseSeconds)));
    }
    return ads;
}
