#pragma once
// The advertising settings of the build: which providers serve the rewarded ads, and the ids the
// providers are configured with (the primary network's rewarded ad unit, the second service's
// game and rewarded placement). Read from the game's settings:
//
//     ads              = house | none   (house: the game's own rewarded card; none: no ads at all)
//     ads-unit-id      = house-rewarded
//     ads-game-id      = reeldebt
//     ads-placement    = rewardedVideo
//     ads-house-seconds = 5             (how long the house card counts down before it rewards)

#include <string>
#include <string_view>

#include "engine/core/Settings.h"

enum class AdsProvider { House, None };

struct AdsSettings {
    static constexpr std::string_view kProviderKey = "ads";
    static constexpr std::string_view kUnitIdKey = "ads-unit-id";
    static constexpr std::string_view kGameIdKey = "ads-game-id";
    static constexpr std::string_view kPlacementKey = "ads-placement";
    static constexpr std::string_view kHouseSecondsKey = "ads-house-seconds";
    static constexpr float kDefaultHouseSeconds = 5.0f;

    AdsProvider Provider = AdsProvider::House;
    std::string RewardedAdUnitId = "house-rewarded";
    std::string GameId = "reeldebt";
    std::string RewardedPlacement = "rewardedVideo";
    float HouseSeconds = kDefaultHouseSeconds;

    // Unknown provider names and unusable countdowns are logged and keep the defaults.
    static AdsSettings FromSettings(const engine::Settings& settings);
    // "house" or "none"; false (and `provider` untouched) for any other name.
    static bool ParseProvider(std::string_view name, AdsProvider& provider);
};
