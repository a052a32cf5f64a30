#pragma once
// The advertising the settings ask for: the house network (on `houseScreen`) or none as the
// primary, and the never-ready second service as the fallback, with the configured ids.

#include <memory>

#include "online/AdsManager.h"
#include "online/AdsSettings.h"
#include "online/HouseAds.h"

std::unique_ptr<AdsManager> CreateAdsManager(const AdsSettings& settings, HouseAdScreen* houseScreen);
