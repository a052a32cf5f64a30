#pragma once
// Providers that never have an ad: the primary network of the "none" setting, whose ads fail
// every load, and the second service we ship, which is never ready (there is no second network
// on the desktop). With both, every request is answered "no advertisement".

#include <vector>

#include "online/AdService.h"
#include "online/RewardedAdNetwork.h"

class NoAdNetwork final : public RewardedAdNetwork {
public:
    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) override;
};

class NeverReadyAdService final : public AdService {
public:
    void AddListener(AdServiceListener& listener) override;
    void RemoveListener(AdServiceListener& listener) override;
    void Initialize(std::string_view gameId) override;
    bool IsReady(std::string_view placementId) const override;
    // Never ready, so a show can only fail.
    void Show(std::string_view placementId) override;

private:
    std::vector<AdServiceListener*> listeners_;
};
