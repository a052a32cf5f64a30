#pragma once
// One pass of the game per frame, always in this order:
//
//   1. the clock gives the frame's real length; time advances (scaled by the time scale)
//   2. input callbacks             (OnInput: poll events, dispatch pointer and back key)
//   3. fixed steps, as many whole 0.02 s steps of game time as have accumulated; each step runs
//      the fixed-step callbacks (OnFixedStep), then the tasks waiting for NextFixedStep
//   4. update callbacks            (OnUpdate: per-frame component logic)
//   5. frame tasks                 (NextFrame, Wait, WaitRealtime, WaitUntil, joins)
//   6. draw callbacks              (OnDraw: render and present)
//
// Callbacks of one phase run in the order they were added. A callback added during a phase
// first runs in the next frame; one removed during a phase does not run again, even later in
// the same phase. Inside a fixed step, FrameTime::deltaTime is the fixed step length.

#include "engine/core/Clock.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TaskHandle.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class FrameLoop {
public:
    using Callback = std::function<void(const FrameTime& time)>;
    using CallbackId = std::uint64_t;

    // The clock must outlive the loop.
    explicit FrameLoop(Clock& clock, float fixedStepSeconds = 0.02f);

    Scheduler& Tasks() { return scheduler_; }
    const FrameTime& Time() const { return scheduler_.Time(); }

    CallbackId OnInput(Callback callback);
    CallbackId OnFixedStep(Callback callback);
    CallbackId OnUpdate(Callback callback);
    CallbackId OnDraw(Callback callback);
    void RemoveCallback(CallbackId id);  // unknown ids are ignored

    void Tick();  // one frame

    // Runs frames until Quit() is called (the window's main loop).
    void Run();
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Headless helpers. Each runs at most maxFrames frames and says whether it got there.
    bool RunUntilIdle(int maxFrames);                          // no task left
    bool RunUntilDone(const TaskHandle& task, int maxFrames);  // that task has ended
    void RunFrames(int frames);

private:
    struct Entry {
        CallbackId id;
        Callback callback;
    };
    CallbackId Add(std::vector<Entry>& phase, Callback callback);
    static void RunPhase(std::vector<Entry>& phase, const FrameTime& time) {
        if (!phase.empty()) RunCallbacks(phase, time);
    }
    static void RunCallbacks(std::vector<Entry>& phase, const FrameTime& time);

    Clock& clock_;
    Scheduler scheduler_;
    std::vector<Entry> input_;
    std::vector<Entry> fixedStep_;
    std::vector<Entry> update_;
    std::vector<Entry> draw_;
    CallbackId nextId_ = 1;
    bool quitRequested_ = false;
};

}  // namespace engine
