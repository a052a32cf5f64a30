#pragma once
// A multicast callback without arguments: listeners are added and removed by the id Add gave
// them, and Raise tells every listener in the order they were added. A listener may add or
// remove listeners (itself included) while being told; the change applies from the next Raise.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class CallbackList {
public:
    int32_t Add(std::function<void()> listener) {
        const int32_t id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void Remove(int32_t id) {
        std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
    }
    void Raise() const {
        const std::vector<Listener> told = listeners_;
        for (const Listener& listener : told) listener.callback();
    }
    bool Empty() const { return listeners_.empty(); }

private:
    struct Listener {
        int32_t id;
        std::function<void()> callback;
    };
    std::vector<Listener> listeners_;
    int32_t nextId_ = 1;
};
