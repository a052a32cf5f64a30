/*
 * Chooses the primary ad network: only AdsProvider::House gets the house network, any other value
 * gets NoAdNetwork. The manager takes ownership of both services, while houseScreen stays a raw
 * pointer.
 */
#include "online/AdProviders.h"

#include "online/NoAds.h"

std::unique_ptr<AdsManager> CreateAdsManager(const AdsSettings& settings, HouseAdScreen* houseScreen) {
    std::unique_ptr<RewardedAdNetwork> primary;
    if (settings.Provider == AdsProvider::House) {
        primary = std::make_unique<HouseAdNetwork>(houseScreen, settings.HouseSeconds);
    } else {
        primary = std::make_unique<NoAdNetwork>();
    }
    return std::make_unique<AdsManager>(std::move(primary), std::make_unique<NeverReadyAdService>(),
                                        settings);
}
