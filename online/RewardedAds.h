#pragma once
// Rewarded advertisements, as the game actions ask for them: the extra spin token of the item
// offer, the extra removal token, the retry after an unpaid instalment. Every request goes
// through RewardedAds::Current(); the advertising services plug in behind it.
//
// Until they do, the installed answer is NoRewardedAds: no advertisement can ever be shown, so
// every action that offers one opens the no-advertisement notice and grants nothing.
//
//     if (!RewardedAds::Current().ShowRewardAds([] { ++StageGameManager::AccessGameData().Spin_Item; }))
//         ... open the no-advertisement notice ...
//
// A reward runs on the main thread, one frame or more after the request, and at most once. It
// may run after the popup that asked for it has gone: it should change the run state, not hold
// on to screen objects.

#include <functional>

class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    // Shows a rewarded advertisement; `reward` runs once the player has watched it to its end.
    // False when none could be shown: `reward` never runs and the caller tells the player.
    virtual bool ShowRewardAds(std::function<void()> reward) = 0;
};

class NoRewardedAds final : public IRewardedAds {
public:
    bool ShowRewardAds(std::function<void()> /*reward*/) override { return false; }
};

class RewardedAds {
public:
    // The process-wide advertisements; a NoRewardedAds unless something else was installed.
    static IRewardedAds& Current();
    // Installs `ads` (borrowed; nullptr puts the no-advertisement answer back) and returns what
    // was installed before, for a scope that puts it back.
    static IRewardedAds* Install(IRewardedAds* ads);
};
