/*
 * Moves a rewarded ad one way through created, loaded, showing and closed, notifying its owner
 * along the way. Show hands the ad to the screen, which drives it back through Advance and Close,
 * possibly before Present returns. A closed ad cannot be loaded again.
 */
#include "online/HouseAds.h"

#include <utility>

HouseRewardedAd::HouseRewardedAd(HouseAdScreen* screen, float seconds)
    : screen_(screen), seconds_(seconds), remaining_(seconds) {}

void HouseRewardedAd::LoadAd(const AdRequest&) {
    if (phase_ != Phase::Created) return;
    // Nothing to download: the card is drawn by the game.
    phase_ = Phase::Loaded;
    Notify(OnAdLoaded);
}

void HouseRewardedAd::Show() {
    if (phase_ != Phase::Loaded || !screen_) {
        Notify(OnAdFailedToShow);
        return;
    }
    // Held while the notices run: closing may make the owner drop this ad.
    const std::shared_ptr<HouseRewardedAd> self = shared_from_this();
    phase_ = Phase::Showing;
    remaining_ = seconds_;
    Notify(OnAdOpening);
    // Present may already have closed the ad, so the phase is checked again before a failure is
    // reported.
    if (!screen_->Present(self) && phase_ == Phase::Showing) {
        phase_ = Phase::Closed;
        Notify(OnAdFailedToShow);
    }
}

void HouseRewardedAd::Advance(float seconds) {
    if (phase_ != Phase::Showing || watched_) return;
    remaining_ -= seconds;
    if (remaining_ > 0.0f) return;
    remaining_ = 0.0f;
    // Set before the notice, so a nested Advance cannot earn twice. From 5 seconds, steps of 3 and
    // 2.5 leave 2, then 0.
    watched_ = true;
    Notify(OnUserEarnedReward);
}

void HouseRewardedAd::Close() {
    if (phase_ != Phase::Showing) return;
    const std::shared_ptr<HouseRewardedAd> self = shared_from_this();
    phase_ = Phase::Closed;
    Notify(OnAdClosed);
}

HouseAdNetwork::HouseAdNetwork(HouseAdScreen* screen, float seconds) : screen_(screen), seconds_(seconds) {}

void HouseAdNetwork::Initialize(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

std::shared_ptr<RewardedAd> HouseAdNetwork::CreateRewardedAd(std::string_view) {
    return std::make_shared<HouseRewardedAd>(screen_, seconds_);
}

bool WatchedHouseAdScreen::Present(std::shared_ptr<HouseRewardedAd> ad) {
    ++presented;
    ad->Advance(ad->Seconds());
    ad->Close();
    return true;
}
