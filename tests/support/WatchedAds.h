#pragma once
// Rewarded advertisements that are always watched to the end: the reward runs at once. Installed
// for the object's lifetime; what was installed before comes back afterwards.

#include <functional>

#include "online/RewardedAds.h"

class WatchedAds final : public IRewardedAds {
public:
    WatchedAds() : previous_(RewardedAds::Install(this)) {}
    ~WatchedAds() override { RewardedAds::Install(previous_); }
    WatchedAds(const WatchedAds&) = delete;
    WatchedAds& operator=(const WatchedAds&) = delete;

    bool ShowRewardAds(std::function<void()> reward) override {
        ++shown;
        reward();
        return true;
    }

    int shown = 0;

private:
    IRewardedAds* previous_;
};
