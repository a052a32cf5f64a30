#pragma once
// The gold counter without a screen: every amount is credited to the run at once, and the lists
// it was handed are kept for whoever wants to look at them (tests, the scenario runner).

#include <cstdint>
#include <vector>

#include "slot/SlotViews.h"

class HeadlessGoldPresenter final : public IGoldPresenter {
public:
    engine::Task UpGoldAsync(std::vector<UpGoldClass> golds) override;
    void ShowTotalGold(int32_t gold) override;
    void UpdateGoldText() override { ++refreshes_; }

    // Every list handed over, in order, and the gold credited so far.
    const std::vector<std::vector<UpGoldClass>>& lists() const { return lists_; }
    int64_t credited() const { return credited_; }
    int32_t refreshes() const { return refreshes_; }
    void Clear();

private:
    std::vector<std::vector<UpGoldClass>> lists_;
    int64_t credited_ = 0;
    int32_t refreshes_ = 0;
};
