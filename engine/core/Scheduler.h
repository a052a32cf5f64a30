#pragma once
// Runs tasks on the main thread and keeps the game's time. The frame loop (FrameLoop) drives
// it once per frame; tests may drive it directly.
//
// Resume order, fixed and documented because the rules depend on it:
//  - Start() runs the new task at once, up to its first wait, then returns.
//  - Within one fixed step, tasks waiting for NextFixedStep resume in the order they began
//    waiting. Within one frame's task phase, every task whose wait has ended (NextFrame, Wait,
//    WaitRealtime, WaitUntil whose condition holds, a join whose task ended) resumes in the
//    order it began waiting, whatever the kind of wait.
//  - A wait never ends in the frame (or fixed step) in which it began. Timed waits count from
//    the time of the frame in which they began, also when they began inside a fixed step.
//  - An awaited child runs inside its parent: the parent resumes synchronously when it ends.

#include "engine/core/Clock.h"
#include "engine/core/GameTime.h"
#include "engine/core/Task.h"
#include "engine/core/TaskHandle.h"
#include "engine/core/TaskOwner.h"
#include "engine/core/TaskRecord.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Scheduler {
public:
    explicit Scheduler(float fixedStepSeconds = 0.02f);
    // Ends every task that is still running (their frames are destroyed, none resumes).
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts the task on the owner and runs it at once up to its first wait. An empty task gives
    // a handle that is already done.
    TaskHandle Start(TaskOwner& owner, Task task);

    // Stops every task of the owner. A stopped task never resumes; its coroutine frame (and the
    // frames of the children it awaits) is destroyed at once, running their destructors. A task
    // that stops itself (directly or through a task it started) runs on to its next suspension
    // and is destroyed there.
    void StopAll(TaskOwner& owner);

    std::size_t TaskCount() const { return liveCount_; }
    bool Idle() const { return liveCount_ == 0; }

    const FrameTime& Time() const { return time_.Now(); }
    void SetTimeScale(float scale) { time_.SetTimeScale(scale); }
    float TimeScale() const { return time_.TimeScale(); }

    // ---- Driven by the frame loop, in this order each frame ----
    FrameRequest WakeRequest();  // what the clock may skip to
    void BeginFrame(std::chrono::microseconds unscaledDelta);
    bool BeginFixedStep();  // false when no whole step is left
    bool HasFixedStepWaits() const { return !fixedWaits_.empty(); }
    void SkipFixedSteps();   // counts the remaining whole steps when nothing waits for them
    void ResumeFixedStep();  // after the fixed-step callbacks
    void EndFixedSteps();
    void ResumeFrame();  // after the update callbacks

    // ---- Used by the awaitables and handles (engine-internal) ----
    void WaitTimer(TaskRecord& record, float seconds, bool realtime);
    void WaitFrame(TaskRecord& record);
    void WaitFixedStep(TaskRecord& record);
    void WaitCondition(TaskRecord& record, const std::function<bool()>& condition);
    void WaitJoin(TaskRecord& record, const TaskHandle& target);
    bool IsDone(const TaskHandle& handle) const;
    void Stop(const TaskHandle& handle);
    void Stop(TaskRecord& record);
    // The task whose code is running on this thread right now, or null.
    static TaskRecord* Running();

private:
    struct Timer {
        GameTime::Ticks wake;
        WaitEntry entry;
    };
    struct TimerLater {
        bool operator()(const Timer& a, const Timer& b) const {
            return a.wake != b.wake ? a.wake > b.wake : a.entry.sequence > b.entry.sequence;
        }
    };
    using TimerHeap = std::vector<Timer>;  // a min-heap on wake time, ordered by TimerLater

    TaskRecord& Allocate();
    void Resume(TaskRecord& record);
    void Destroy(TaskRecord& record);
    WaitEntry BeginWait(TaskRecord& record, WaitKind kind, std::uint64_t stamp);
    void EndWait(TaskRecord& record);
    bool IsCurrent(const WaitEntry& entry) const;
    void CollectDueTimers(TimerHeap& heap, GameTime::Ticks now, std::vector<WaitEntry>& due);
    void DropStaleTimers(TimerHeap& heap);
    static void PushTimer(TimerHeap& heap, const Timer& timer);

    GameTime time_;
    std::vector<std::unique_ptr<TaskRecord>> records_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveCount_ = 0;
    std::uint64_t nextSequence_ = 1;
    std::array<std::size_t, kWaitKindCount> waitCounts_{};  // live waits per WaitKind, for WakeRequest
    bool shuttingDown_ = false;

    std::vector<WaitEntry> frameWaits_;  // Frame and Until waits
    std::vector<WaitEntry> fixedWaits_;
    TimerHeap gameTimers_;
    TimerHeap realTimers_;
    std::vector<WaitEntry> pending_;  // scratch lists reused every frame
    std::vector<WaitEntry> due_;
    std::vector<Timer> early_;
};

}  // namespace engine
