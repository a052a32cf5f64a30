/*
 * Calls listeners from a local copy, so one may clear the list that holds it; empty functions are
 * skipped.
 */
#include "engine/ui/ClickEvent.h"

namespace engine {

void ClickEvent::Invoke() const {
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const auto& listener : listeners)
        if (listener) listener();
}

}  // namespace engine
