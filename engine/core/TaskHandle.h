#pragma once
// Refers to a started task: asks whether it has ended, stops it, or awaits it from another
// task. Cheap to copy. A handle must not outlive the scheduler that made it.

#include <coroutine>
#include <cstdint>

namespace engine {

class Scheduler;
class TaskPromise;
struct JoinAwaiter;

class TaskHandle {
public:
    TaskHandle() = default;  // refers to nothing; Done() is true

    // Finished, stopped, or never started.
    bool Done() const;
    // Ends the task (see Scheduler::StopAll for what stopping means). Does nothing when done.
    void Stop() const;

    // `co_await handle;` resumes the awaiting task in the first frame after this task has
    // ended (finished or stopped); at once when it already has.
    JoinAwaiter operator co_await() const noexcept;

private:
    friend class Scheduler;
    TaskHandle(Scheduler* scheduler, std::uint32_t slot, std::uint32_t generation)
        : scheduler_(scheduler), slot_(slot), generation_(generation) {}

    Scheduler* scheduler_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

struct JoinAwaiter {
    TaskHandle target;
    bool await_ready() const noexcept { return target.Done(); }
    void await_suspend(std::coroutine_handle<TaskPromise> self) const noexcept;
    void await_resume() const noexcept {}
};

inline JoinAwaiter TaskHandle::operator co_await() const noexcept {
    return {*this};
}

}  // namespace engine
