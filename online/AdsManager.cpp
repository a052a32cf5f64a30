#include "online/AdsManager.h"

#include <algorithm>
#include <utility>

namespace {

// Managers alive, oldest first: where the instance is looked up while it is empty.
std::vector<AdsManager*>& LiveManagers() {
    static std::vector<AdsManager*> live;
    return live;
}

}  // namespace

AdsManager*& AdsManager::instance() {
    static AdsManager* claimed = nullptr;
    return claimed;
}

AdsManager::AdsManager(std::unique_ptr<RewardedAdNetwork> primary, std::unique_ptr<AdService> second,
                       AdsSettings settings)
    : primary_(std::move(primary)), second_(std::move(second)), settings_(std::move(settings)) {
    LiveManagers().push_back(this);
}

AdsManager::~AdsManager() {
    std::erase(LiveManagers(), this);
    if (instance() == this) instance() = nullptr;
    if (started_ && second_) second_->RemoveListener(*this);
    // An ad still on screen may report after we are gone (the house card holds it).
    if (rewardedAd) Unsubscribe(*rewardedAd);
    for (const auto& ad : retired_) Unsubscribe(*ad);
}

AdsManager* AdsManager::Instance() {
    AdsManager*& claimed = instance();
    if (!claimed && !LiveManagers().empty()) claimed = LiveManagers().front();
    return claimed;
}

void AdsManager::Start() {
    if (started_) return;
    started_ = true;
    if (!instance()) instance() = this;
    if (second_) {
        second_->AddListener(*this);
        second_->Initialize(settings_.GameId);
    }
}

void AdsManager::Initial() {
    if (primary_) primary_->Initialize(nullptr);
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    if (rewardedAd) retired_.push_back(std::move(rewardedAd));
    if (!primary_) return;
    rewardedAd = primary_->CreateRewardedAd(settings_.RewardedAdUnitId);
    if (!rewardedAd) return;
    rewardedAd->OnUserEarnedReward = [this] { RewardAct = true; };
    rewardedAd->OnAdClosed = [this] { LoadRewardedAd(); };
    rewardedAd->LoadAd(AdRequest{});
}

void AdsManager::Unsubscribe(RewardedAd& ad) {
    ad.OnUserEarnedReward = nullptr;
    ad.OnAdClosed = nullptr;
}

bool AdsManager::ShowRewardAds(std::function<void()> _act) {
    EndAdAction = [act = std::move(_act)] {
        if (act) act();
    };
    if (rewardedAd && rewardedAd->IsLoaded()) {
        // Held for the call: showing may close the ad at once, and closing replaces it.
        const std::shared_ptr<RewardedAd> showing = rewardedAd;
        showing->Show();
        return true;
    }
    LoadRewardedAd();
    if (second_ && second_->IsReady(settings_.RewardedPlacement)) {
        second_->Show(settings_.RewardedPlacement);
        return true;
    }
    return false;
}

void AdsManager::RewardAction() {
    if (!EndAdAction) return;
    // Cleared before it runs, so the reward may itself ask for the next ad.
    const std::function<void()> act = std::exchange(EndAdAction, nullptr);
    act();
}

void AdsManager::Update() {
    retired_.clear();
    // Taken in one step: a reward earned while this one runs waits for the next frame instead of
    // being cleared with it.
    if (RewardAct.exchange(false)) RewardAction();
}

void AdsManager::OnAdsReady(std::string_view) {}

void AdsManager::OnAdsError(std::string_view) {}

void AdsManager::OnAdsDidStart(std::string_view) {}

void AdsManager::OnAdsDidFinish(std::string_view, ShowResult result) {
    if (result == ShowResult::Finished) RewardAct = true;
}
