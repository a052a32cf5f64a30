#pragma once
// Rewarded advertisements behind one call: ShowRewardAds(reward) shows an ad from the primary
// network, or from the second service when the primary has none loaded, and runs `reward` on the
// main thread once the player has watched the ad to its end.
//
//     AdsManager* ads = AdsManager::Instance();
//     if (!ads || !ads->ShowRewardAds([] { ++StageGameManager::AccessGameData().Spin_Item; }))
//         ... open the no-advertisement notice ...
//
// How a reward travels: the network's "earned" notice (or the second service's "finished")
// only sets RewardAct, from whatever thread it comes; the next Update() on the main thread runs
// the action of the last request (EndAdAction) and clears it. So a reward runs at most once per
// earned notice, a frame or more after it, and may run after the popup that asked for it has
// gone: it should change the run state, not hold on to screen objects. An ad closed before its
// end grants nothing; its action waits until the next request replaces it.
//
// There is one rewarded ad object of the primary network at a time. It is replaced by a new load
// after every closed ad and whenever a request found it not loaded (so a request during a load
// restarts that load, as the next attempt needs one anyway).
//
// One manager lives for the whole process (it survives scene changes); the first one started is
// the instance, later ones leave it alone.

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "online/AdService.h"
#include "online/AdsSettings.h"
#include "online/RewardedAdNetwork.h"

class AdsManager final : public AdServiceListener {
public:
    AdsManager(std::unique_ptr<RewardedAdNetwork> primary, std::unique_ptr<AdService> second,
               AdsSettings settings);
    ~AdsManager() override;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // The process-wide manager: the one that started first, or else the oldest live one (which
    // then becomes it); null when none is alive.
    static AdsManager* Instance();

    // The component starts: claims the instance when it is free, registers with the second
    // service and initialises it with the game id.
    void Start();
    // Once per process, by the title scene: starts the primary network (not waited for) and loads
    // the first rewarded ad.
    void Initial();
    // False when no ad could be shown: `_act` then never runs (and a new primary ad is loading).
    bool ShowRewardAds(std::function<void()> _act);
    // Runs EndAdAction when set, and clears it.
    void RewardAction();
    // The per-frame step, on the main thread: hands an earned reward over.
    void Update();

    const AdsSettings& Settings() const { return settings_; }
    // The current primary rewarded ad (tests, the house card); null before Initial.
    const std::shared_ptr<RewardedAd>& CurrentRewardedAd() const { return rewardedAd; }

    std::function<void()> EndAdAction;
    std::atomic<bool> RewardAct = false;

    // AdServiceListener: only a finished placement counts; the rest is ignored.
    void OnAdsReady(std::string_view placementId) override;
    void OnAdsError(std::string_view message) override;
    void OnAdsDidStart(std::string_view placementId) override;
    void OnAdsDidFinish(std::string_view placementId, ShowResult result) override;

private:
    static AdsManager*& instance();

    void LoadRewardedAd();
    static void Unsubscribe(RewardedAd& ad);

    std::unique_ptr<RewardedAdNetwork> primary_;
    std::unique_ptr<AdService> second_;
    AdsSettings settings_;
    std::shared_ptr<RewardedAd> rewardedAd;
    // Replaced ads live until the next frame: a closed notice replaces the very ad that is still
    // reporting it, and that ad must not be freed under its own feet.
    std::vector<std::shared_ptr<RewardedAd>> retired_;
    bool started_ = false;
};
