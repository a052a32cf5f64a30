#pragma once
// The process-wide AdsManager on the house network, for tests of the actions that ask for a
// rewarded ad. The house card is replaced by a screen the test drives: with Watch::AtOnce every
// ad is watched to its end as soon as it shows; with Watch::ByTest it stays on screen until the
// test ends it (WatchToEnd, CloseEarly). Either way the reward is handed over by the manager's
// next frame (Frame), as in the game.

#include <memory>

#include "online/AdsManager.h"
#include "online/HouseAds.h"
#include "online/NoAds.h"

class WatchedAds final : public HouseAdScreen {
public:
    enum class Watch { AtOnce, ByTest };

    explicit WatchedAds(Watch watch = Watch::AtOnce)
        : watch_(watch),
          manager_(std::make_unique<HouseAdNetwork>(this, 5.0f), std::make_unique<NeverReadyAdService>(),
                   AdsSettings{}) {
        manager_.Start();
        manager_.Initial();
    }
    WatchedAds(const WatchedAds&) = delete;
    WatchedAds& operator=(const WatchedAds&) = delete;

    bool Present(std::shared_ptr<HouseRewardedAd> ad) override {
        ++shown;
        showing_ = std::move(ad);
        if (watch_ == Watch::AtOnce) WatchToEnd();
        return true;
    }

    void WatchToEnd() {
        if (!showing_) return;
        showing_->Advance(showing_->Seconds());
        CloseEarly();
    }
    void CloseEarly() {
        if (auto ad = std::move(showing_)) ad->Close();
    }
    // One frame of the game: an earned reward runs now.
    void Frame() { manager_.Update(); }

    AdsManager& Manager() { return manager_; }
    int shown = 0;

private:
    Watch watch_;
    std::shared_ptr<HouseRewardedAd> showing_;
    AdsManager manager_;
};
