#pragma once
// The listeners of a button. Popups rebind their buttons with "remove all, then add one", often
// from inside a listener of that very button, so invoking works on a copy of the list.

#include <functional>
#include <vector>

namespace engine {

class ClickEvent {
public:
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    // Calls the listeners present when the call began, in the order they were added.
    void Invoke() const;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
