#pragma once
// A notice that any number of listeners can subscribe to ("the music option changed").

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class Notice {
public:
    using Id = std::uint64_t;

    Id AddListener(std::function<void()> listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void RemoveListener(Id id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    // Calls the listeners present when it began, in subscription order (a listener may unsubscribe).
    void Raise() const {
        const auto listeners = listeners_;
        for (const auto& [id, listener] : listeners) listener();
    }
    std::size_t ListenerCount() const { return listeners_.size(); }

private:
    std::vector<std::pair<Id, std::function<void()>>> listeners_;
    Id lastId_ = 0;
};
