#pragma once
// Timed step sequences as C++20 coroutines. A function returning Task may co_await:
//
//   co_await engine::Wait(0.5f);          // game seconds (scaled by the time scale)
//   co_await engine::WaitRealtime(1.0f);  // real seconds (ignores the time scale)
//   float dt = co_await engine::NextFrame();      // resumes next frame; gives deltaTime
//   float step = co_await engine::NextFixedStep();  // resumes next fixed step; gives its length
//   co_await engine::WaitUntil([&] { return done; });  // checked once per frame
//   co_await OtherTask();                  // runs the child to its end, then continues here
//   co_await handle;                       // waits for a task started in parallel (TaskHandle)
//
// A task runs only once started on an owner (Scheduler::Start, StartTask, StartSibling) or
// awaited by a running task. The awaitables find the scheduler through the task that awaits
// them, so rule code never passes a scheduler around. Tasks belong to one thread (the main one).
//
// Do not write a coroutine lambda with captures: the lambda object dies before the task runs.
// Write a function or member function; its parameters are copied into the task.

#include "engine/core/TaskHandle.h"

#include <coroutine>
#include <exception>
#include <functional>

namespace engine {

class Scheduler;
class TaskOwner;
class TaskPromise;
struct TaskRecord;

class [[nodiscard]] Task {
public:
    using promise_type = TaskPromise;

    Task() = default;  // an empty task: starting or awaiting it does nothing
    explicit Task(std::coroutine_handle<TaskPromise> coroutine) : coroutine_(coroutine) {}
    Task(Task&& other) noexcept;
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    // Not started yet, or still running as an awaited child.
    bool Valid() const { return static_cast<bool>(coroutine_); }

    // Awaiting a task starts it at once, inside the awaiting task; the awaiting task continues
    // in the same frame right after the child's last step.
    struct ChildAwaiter {
        std::coroutine_handle<TaskPromise> child;
        bool await_ready() const noexcept;
        bool await_suspend(std::coroutine_handle<TaskPromise> parent) noexcept;
        void await_resume() const;
    };
    ChildAwaiter operator co_await() const& noexcept { return {coroutine_}; }
    ChildAwaiter operator co_await() const&& noexcept { return {coroutine_}; }

    // Hands the coroutine to a scheduler, which owns it from then on.
    std::coroutine_handle<TaskPromise> Release();

private:
    std::coroutine_handle<TaskPromise> coroutine_;
};

class TaskPromise {
public:
    Task get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<TaskPromise> self) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    // Engine bookkeeping, set when the task starts.
    TaskRecord* record = nullptr;          // the started task this coroutine runs in
    std::coroutine_handle<> continuation;  // the task awaiting this one; empty for a started task
    bool runningInline = false;            // inside its first run, called by the awaiting task
    std::exception_ptr exception;          // passed on to the awaiting task
};

// ---- Awaitables ---------------------------------------------------------------------------

// Waits the given game seconds. A wait never ends in the frame it began: Wait(0) ends at the
// next frame, as does any wait shorter than a frame.
struct WaitAwaiter {
    float seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TaskPromise> self) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitAwaiter Wait(float seconds) {
    return {seconds, false};
}
inline WaitAwaiter WaitRealtime(float seconds) {
    return {seconds, true};
}

// Resumes at the next frame (after the frame's fixed steps and update callbacks); the result is
// that frame's deltaTime.
struct NextFrameAwaiter {
    TaskRecord* record = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TaskPromise> self) noexcept;
    float await_resume() const noexcept;
};
inline NextFrameAwaiter NextFrame() {
    return {};
}

// Resumes at the next fixed step; the result is the fixed step length (0.02 s).
struct NextFixedStepAwaiter {
    TaskRecord* record = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TaskPromise> self) noexcept;
    float await_resume() const noexcept;
};
inline NextFixedStepAwaiter NextFixedStep() {
    return {};
}

// Continues at once when the condition already holds; otherwise checks it once per frame, at
// this task's turn in the resume order, and resumes in the first frame it holds.
struct WaitUntilAwaiter {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<TaskPromise> self) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitUntilAwaiter WaitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}

// ---- Starting tasks from inside a task ----------------------------------------------------

// Starts a task in parallel on the calling task's scheduler and owner. It runs at once up to
// its first wait; the caller continues afterwards. Only valid while a task is running.
TaskHandle StartSibling(Task task);
// Same, on another owner (e.g. the machine starting a reel's roll on the reel).
TaskHandle StartTask(TaskOwner& owner, Task task);
// The scheduler running the calling task (for its Time()); null outside a task.
Scheduler* CurrentScheduler();

}  // namespace engine
