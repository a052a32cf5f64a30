#pragma once
// The game's own rewarded ads ("house" ads): instead of a video from an ad network, a card drawn
// by the game counts down for a few seconds. Watching the countdown to its end earns the reward,
// closing the card earlier earns nothing, as with a real network.
//
// The rules live here; where the card is shown is a HouseAdScreen: the game's card
// (presentation/HouseAdCard) or, headless, one that watches every ad to its end at once.
//
//     load -> loaded at once -> Show(): the screen presents it (opening)
//          -> Advance(seconds) ... the countdown reaches 0: earned
//          -> Close(): closed (earned or not)

#include <memory>

#include "online/RewardedAdNetwork.h"

class HouseRewardedAd;

class HouseAdScreen {
public:
    virtual ~HouseAdScreen() = default;
    // Puts `ad` on screen; false when it cannot be shown now. The screen then drives it: Advance
    // with the seconds that pass while it is shown, Close when the player closes it.
    virtual bool Present(std::shared_ptr<HouseRewardedAd> ad) = 0;
};

class HouseRewardedAd final : public RewardedAd, public std::enable_shared_from_this<HouseRewardedAd> {
public:
    enum class Phase { Created, Loaded, Showing, Closed };

    HouseRewardedAd(HouseAdScreen* screen, float seconds);

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return phase_ == Phase::Loaded; }
    void Show() override;

    // ---- the screen's side
    // Counts the shown ad down; the moment it reaches 0 the reward is earned (once).
    void Advance(float seconds);
    // The player closes the card: before the end, without the reward.
    void Close();

    Phase GetPhase() const { return phase_; }
    float Seconds() const { return seconds_; }
    float Remaining() const { return remaining_; }
    bool Watched() const { return watched_; }

private:
    HouseAdScreen* screen_;
    float seconds_;
    float remaining_;
    Phase phase_ = Phase::Created;
    bool watched_ = false;
};

class HouseAdNetwork final : public RewardedAdNetwork {
public:
    // `screen` is borrowed and may be null (then no ad can be shown); every ad counts down for
    // `seconds`.
    HouseAdNetwork(HouseAdScreen* screen, float seconds);

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) override;

private:
    HouseAdScreen* screen_;
    float seconds_;
};

// The headless screen: every ad is watched to its end and closed as soon as it is presented.
class WatchedHouseAdScreen final : public HouseAdScreen {
public:
    bool Present(std::shared_ptr<HouseRewardedAd> ad) override;
    int presented = 0;
};
