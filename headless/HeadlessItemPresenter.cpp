/*
 * Stores each item list before calling the listener, which can therefore read it.
 */
#include "headless/HeadlessItemPresenter.h"

#include <utility>

engine::Task HeadlessItemPresenter::UpItemAsync(std::vector<UpItemClass> items) {
    lists_.push_back(std::move(items));
    if (onPresent_) onPresent_();
    return {};
}
