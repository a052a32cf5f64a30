#pragma once
// The results popup's advertisement button: once the results have granted the run's experience
// (its total of actions, difficulty bonus and quest rewards), one rewarded ad watched to its end
// grants that same total once more. The popup shows the button and forwards presses; the grant
// itself (experience, saves, the level bar) is the popup's own step, handed in with the total.
//
//     DoubleExperience doubleExp;
//     doubleExp.Offer(total, [this](int32_t again) { GrantAgain(again); });   // after the grant
//     switch (doubleExp.Press()) { case PressResult::NoAds: open the notice ... }
//
// Until Offer the button has no action (a press does nothing). After the reward it is spent: the
// button hides and further presses do nothing. A press whose ad was closed early leaves it
// offered, so the player may try again.

#include <cstdint>
#include <functional>
#include <memory>

class DoubleExperience {
public:
    using Grant = std::function<void(int32_t total)>;

    enum class PressResult {
        NotOffered,   // before the results were granted, or already doubled: nothing happens
        AdRequested,  // an ad is showing; watching it to its end grants the total again
        NoAds,        // no ad could be shown: the caller opens the no-advertisement notice
    };

    DoubleExperience();
    ~DoubleExperience();
    DoubleExperience(const DoubleExperience&) = delete;
    DoubleExperience& operator=(const DoubleExperience&) = delete;

    // The results have granted `total`: from now on a press asks for the ad that repeats it.
    void Offer(int32_t total, Grant grant);
    // The button is shown with its action (offered and not yet doubled).
    bool Offered() const { return state_->offered; }
    bool Granted() const { return state_->granted; }
    int32_t Total() const { return state_->total; }

    // The button: sends "ShowAdDoubleEXP" and asks for the ad.
    PressResult Press();

private:
    struct State {
        bool offered = false;
        bool granted = false;
        int32_t total = 0;
        Grant grant;
    };
    // Shared with the pending reward, which may come after the results popup has gone: then it
    // finds the state released and grants nothing.
    std::shared_ptr<State> state_;
};
