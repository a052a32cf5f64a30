/*
 * Repeats a granted total through a rewarded ad. Offer arms the shared state, Press requests the
 * ad with a callback that holds that state only weakly, and the callback pays through the stored
 * grant if the offer still stands.
 */
#include "economy/DoubleExperience.h"

#include <utility>

#include "online/AdsManager.h"
#include "online/AnalysticManager.h"

DoubleExperience::DoubleExperience() : state_(std::make_shared<State>()) {}

DoubleExperience::~DoubleExperience() = default;

void DoubleExperience::Offer(int32_t total, Grant grant) {
    state_->offered = true;
    state_->granted = false;
    state_->total = total;
    state_->grant = std::move(grant);
}

DoubleExperience::PressResult DoubleExperience::Press() {
    if (!state_->offered) return PressResult::NotOffered;
    AnalysticManager::AnalysticStr("ShowAdDoubleEXP");
    AdsManager* ads = AdsManager::Instance();
    const std::weak_ptr<State> pending = state_;
    const bool shown = ads && ads->ShowRewardAds([pending] {
        const std::shared_ptr<State> state = pending.lock();
        if (!state || !state->offered) return;
        // Cleared before the grant runs, so a second reward from a button pressed twice finds
        // nothing to pay.
        state->offered = false;
        state->granted = true;
        if (state->grant) state->grant(state->total);
    });
    return shown ? PressResult::AdRequested : PressResult::NoAds;
}
