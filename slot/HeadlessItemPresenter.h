#pragma once
// The item fly-ins without a screen: the lists are kept, nothing is shown.

#include <vector>

#include "slot/SlotViews.h"

class HeadlessItemPresenter final : public IItemPresenter {
public:
    engine::Task UpItemAsync(std::vector<UpItemClass> items) override;

    const std::vector<std::vector<UpItemClass>>& lists() const { return lists_; }
    void Clear() { lists_.clear(); }

private:
    std::vector<std::vector<UpItemClass>> lists_;
};
