/*
 * Ad providers with nothing to show: a load or show ends in a failure notice before the call
 * returns, and the service reports a failed result to its registered listeners.
 */
#include "online/NoAds.h"

#include <algorithm>

namespace {

class UnavailableAd final : public RewardedAd {
public:
    void LoadAd(const AdRequest&) override { Notify(OnAdFailedToLoad); }
    bool IsLoaded() const override { return false; }
    void Show() override { Notify(OnAdFailedToShow); }
};

}  // namespace

void NoAdNetwork::Initialize(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

std::shared_ptr<RewardedAd> NoAdNetwork::CreateRewardedAd(std::string_view) {
    return std::make_shared<UnavailableAd>();
}

void NeverReadyAdService::AddListener(AdServiceListener& listener) {
    // Only the address is kept, so a listener has to be removed before it is destroyed.
    listeners_.push_back(&listener);
}

void NeverReadyAdService::RemoveListener(AdServiceListener& listener) {
    // Drops every entry of this listener, including repeated registrations; an unknown one changes
    // nothing.
    std::erase(listeners_, &listener);
}

void NeverReadyAdService::Initialize(std::string_view) {}

bool NeverReadyAdService::IsReady(std::string_view) const {
    return false;
}

void NeverReadyAdService::Show(std::string_view placementId) {
    // Copied: a listener may deregister while it hears the result.
    const std::vector<AdServiceListener*> listeners = listeners_;
    for (AdServiceListener* listener : listeners) listener->OnAdsDidFinish(placementId, ShowResult::Failed);
}
