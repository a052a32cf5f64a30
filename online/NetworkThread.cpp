/*
 * A mutex guards the deque; actions join at the back and each Update moves one off the front, so
 * three queued actions need three calls to run.
 */
#include "online/NetworkThread.h"

void NetworkThread::AddAction(Action _act) {
    const std::lock_guard lock(mutex_);
    ThreadActs.push_back(std::move(_act));
}

void NetworkThread::Update() {
    Action next;
    {
        const std::lock_guard lock(mutex_);
        if (ThreadActs.empty()) return;
        next = std::move(ThreadActs.front());
        ThreadActs.pop_front();
    }
    // Outside the lock: the action may queue another one.
    if (next) next();
}

bool NetworkThread::Empty() const {
    const std::lock_guard lock(mutex_);
    return ThreadActs.empty();
}
