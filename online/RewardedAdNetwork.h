#pragma once
// The primary advertising network, as AdsManager uses it: initialise once, then one rewarded ad
// object per load (created for the rewarded ad unit id), loaded with an empty request, asked
// whether it is loaded, shown. The ad reports what happens to it through its notices.
//
// Notices may come from any thread a network likes; the ones AdsManager subscribes only set a
// flag or start the next load. Our own networks (HouseAds.h, NoAds.h) report on the main thread.

#include <functional>
#include <memory>
#include <string_view>

// What a load asks the network for. The game asks for nothing in particular (no keywords, no
// targeting), so it is empty.
struct AdRequest {};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows a loaded ad; a network that cannot reports OnAdFailedToShow.
    virtual void Show() = 0;

    // Each is optional; a network calls the ones set.
    std::function<void()> OnAdLoaded;
    std::function<void()> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdFailedToShow;
    std::function<void()> OnUserEarnedReward;  // the ad was watched to its end
    std::function<void()> OnAdClosed;          // the player is back in the game, reward or not

protected:
    static void Notify(const std::function<void()>& notice) {
        if (notice) notice();
    }
};

class RewardedAdNetwork {
public:
    virtual ~RewardedAdNetwork() = default;

    // Starts the network; `onComplete` (optional) is called when it is ready. Nobody waits for it.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // A new, not yet loaded, rewarded ad for `adUnitId`.
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) = 0;
};
