#include "headless/HeadlessGoldPresenter.h"

#include <utility>

#include "controller/StageGameManager.h"

// Credited before the task is even awaited: with no animation there is nothing to wait for.
engine::Task HeadlessGoldPresenter::UpGoldAsync(std::vector<UpGoldClass> golds) {
    for (const UpGoldClass& gold : golds) ShowTotalGold(gold.Gold);
    lists_.push_back(std::move(golds));
    return {};
}

void HeadlessGoldPresenter::ShowTotalGold(int32_t gold) {
    StageGameManager::PlusGold(gold);
    credited_ += gold;
}

void HeadlessGoldPresenter::Clear() {
    lists_.clear();
    credited_ = 0;
    refreshes_ = 0;
}
