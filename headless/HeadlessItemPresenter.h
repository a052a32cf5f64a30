#pragma once
// The item fly-ins without a screen: the lists are kept, nothing is shown.

#include <functional>
#include <vector>

#include "slot/SlotViews.h"

class HeadlessItemPresenter final : public IItemPresenter {
public:
    engine::Task UpItemAsync(std::vector<UpItemClass> items) override;

    const std::vector<std::vector<UpItemClass>>& lists() const { return lists_; }
    void Clear() { lists_.clear(); }
    // Called whenever a list is handed over: the moment a spin's collection has paid out, for
    // tools that want to see the grid exactly then.
    void SetOnPresent(std::function<void()> listener) { onPresent_ = std::move(listener); }

private:
    std::vector<std::vector<UpItemClass>> lists_;
    std::function<void()> onPresent_;
};
