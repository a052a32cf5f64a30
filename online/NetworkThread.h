#pragma once
// The main-thread action queue: code running on another thread (the account service's
// completions) hands its follow-up here, and the owning component runs the oldest action once per
// frame, on the main thread, for as long as it is active.

#include <deque>
#include <functional>
#include <mutex>

class NetworkThread {
public:
    using Action = std::function<void()>;

    // Appends an action. Any thread.
    void AddAction(Action _act);
    // Runs the oldest queued action, if any: at most one per frame. Main thread.
    void Update();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::deque<Action> ThreadActs;
};
