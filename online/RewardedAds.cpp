/*
 * Keeps one process-wide pointer that is never null, because Install replaces a null argument with
 * the static NoRewardedAds, so Current can simply dereference it.
 */
#include "online/RewardedAds.h"

namespace {

NoRewardedAds& NoAds() {
    static NoRewardedAds none;
    return none;
}

IRewardedAds*& Installed() {
    static IRewardedAds* installed = &NoAds();
    return installed;
}

}  // namespace

IRewardedAds& RewardedAds::Current() {
    return *Installed();
}

IRewardedAds* RewardedAds::Install(IRewardedAds* ads) {
    IRewardedAds* previous = Installed();
    Installed() = ads ? ads : &NoAds();
    return previous;
}
