// The frame's phase order, callbacks that change the callback lists, and the three clocks.

#include "engine/core/FastForwardClock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/RealClock.h"
#include "engine/core/VirtualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::FrameLoop;
using engine::FrameTime;
using engine::Task;
using engine::TaskHandle;
using engine::TaskOwner;
using Trace = std::vector<std::string>;

// Never ends by itself and holds the trace by reference, so the trace has to outlive it. The test
// declares the owner after the trace, so the owner goes first and ends the task.
Task TracesEachWait(Trace& trace) {
    for (;;) {
        co_await engine::NextFixedStep();
        trace.push_back("fixed task");
        co_await engine::NextFrame();
        trace.push_back("frame task");
    }
}

TEST(FrameLoop, RunsInputFixedStepsUpdateTasksAndDrawInThatOrder) {
    engine::VirtualClock clock(0.05f);  // two fixed steps in the first frame
    FrameLoop loop(clock);
    Trace trace;
    // Builds a callback that notes its phase and the frame time it was given, cut to four
    // characters: 0.050000 becomes "0.05". Fixed steps are given the step length, 0.02, instead of
    // the frame's.
    const auto record = [&trace](const char* phase) {
        return [&trace, phase](const FrameTime& time) {
            trace.push_back(std::string(phase) + " " + std::to_string(time.deltaTime).substr(0, 4));
        };
    };
    // Registered in the reverse of the expected order, so the trace can only come out right if the
    // phase decides and not the order of registration.
    loop.OnDraw(record("draw"));
    loop.OnUpdate(record("update"));
    loop.OnFixedStep(record("fixed"));
    loop.OnInput(record("input"));
    TaskOwner owner;
    loop.Tasks().Start(owner, TracesEachWait(trace));
    loop.RunFrames(2);
    // The frame wait begun in frame 1's fixed step ends in frame 2, whose 0.06 s hold three steps.
    EXPECT_EQ(trace, (Trace{"input 0.05", "fixed 0.02", "fixed task", "fixed 0.02", "update 0.05",
                            "draw 0.05", "input 0.05", "fixed 0.02", "fixed 0.02", "fixed 0.02",
                            "update 0.05", "frame task", "draw 0.05"}));
}

TEST(FrameLoop, FixedStepsAreCountedTheSameWhetherOrNotAnythingListens) {
    engine::VirtualClock clock(0.05f);
    FrameLoop idle(clock);
    FrameLoop listened(clock);
    int calls = 0;
    listened.OnFixedStep([&calls](const FrameTime&) { ++calls; });
    idle.RunFrames(7);
    listened.RunFrames(7);
    EXPECT_EQ(calls, 17);  // 0.35 s hold 17 whole steps of 0.02 s
    EXPECT_EQ(idle.Time().fixedStepCount, 17u);
    EXPECT_EQ(listened.Time().fixedStepCount, 17u);
    EXPECT_DOUBLE_EQ(idle.Time().time, listened.Time().time);
}

// The ids are captured by reference because they are known only after OnUpdate returns, while the
// callbacks read them later, during the frames.
TEST(FrameLoop, CallbacksAddedOrRemovedDuringAPhaseTakeEffectAsDocumented) {
    engine::VirtualClock clock;
    FrameLoop loop(clock);
    Trace trace;
    FrameLoop::CallbackId second = 0;
    FrameLoop::CallbackId self = 0;
    self = loop.OnUpdate([&](const FrameTime&) {
        trace.push_back("once");
        loop.RemoveCallback(self);  // removing itself while it runs
    });
    loop.OnUpdate([&](const FrameTime& time) {
        trace.push_back("remover");
        if (time.frameCount == 1) {
            loop.RemoveCallback(second);
            // Joins the list while the update phase of frame 1 is running, so its first call comes
            // in frame 2.
            loop.OnUpdate([&](const FrameTime&) { trace.push_back("added"); });
        }
    });
    // Stands behind the remover in the list: its turn in frame 1 is still to come when it is
    // removed, and it must be skipped at once, not from the next frame on.
    second = loop.OnUpdate([&](const FrameTime&) { trace.push_back("never"); });
    loop.RunFrames(2);
    EXPECT_EQ(trace, (Trace{"once", "remover", "remover", "added"}));
    loop.RemoveCallback(12345);  // unknown: ignored
}

TEST(FrameLoop, SmoothedFrameTimeFollowsAChangeGradually) {
    engine::VirtualClock clock(0.02f);
    FrameLoop loop(clock);
    loop.RunFrames(3);
    EXPECT_FLOAT_EQ(loop.Time().smoothDeltaTime, 0.02f);
    clock.SetFrameSeconds(0.04f);
    loop.Tick();
    EXPECT_FLOAT_EQ(loop.Time().deltaTime, 0.04f);
    // The smoothed value moves a fifth of the way to the new one: 0.02 + 0.2 * (0.04 - 0.02) =
    // 0.024.
    EXPECT_FLOAT_EQ(loop.Time().smoothDeltaTime, 0.024f);
    loop.RunFrames(40);
    EXPECT_NEAR(loop.Time().smoothDeltaTime, 0.04f, 1e-4f);
    EXPECT_NEAR(loop.Time().unscaledTime, 0.06 + 41 * 0.04, 1e-9);
    EXPECT_EQ(loop.Time().frameCount, 44u);
}

// A spin in miniature: effects of various lengths, each followed by a frame, and a counter that
// counts up over fixed steps.
Task SpinLike(Trace& trace) {
    for (int item = 0; item < 30; ++item) {
        // The lengths run from 0 to 0.3 s. Items 0, 7, 14 and so on wait zero seconds, which still
        // takes a frame.
        co_await engine::Wait(0.05f * static_cast<float>(item % 7));
        co_await engine::NextFrame();
        trace.push_back("item " + std::to_string(item));
    }
    float progress = 0.0f;
    int steps = 0;
    while (progress < 1.0f) {
        // The wait yields the step's length, so each step adds 0.02 * 1.25 = 0.025.
        progress += co_await engine::NextFixedStep() * 1.25f;
        ++steps;
    }
    trace.push_back("counted in " + std::to_string(steps) + " steps");
    co_await engine::WaitRealtime(0.5f);
    trace.push_back("end");
}

// Runs the same task on two loops that differ only in their clock, each with its own owner and
// trace. The frame limit of 100000 turns a task that never ends into a failure instead of a hang.
TEST(FrameLoop, FastForwardRunsTheSameStepsAsRealFramesInFarFewerFrames) {
    Trace stepped;
    engine::VirtualClock virtualClock(1.0f / 60.0f);
    FrameLoop steppedLoop(virtualClock);
    TaskOwner steppedOwner;
    const TaskHandle steppedTask = steppedLoop.Tasks().Start(steppedOwner, SpinLike(stepped));
    ASSERT_TRUE(steppedLoop.RunUntilDone(steppedTask, 100000));

    Trace fast;
    engine::FastForwardClock fastClock(1.0f / 60.0f);
    FrameLoop fastLoop(fastClock);
    TaskOwner fastOwner;
    const TaskHandle fastTask = fastLoop.Tasks().Start(fastOwner, SpinLike(fast));
    ASSERT_TRUE(fastLoop.RunUntilDone(fastTask, 100000));

    // Skipping ahead may change the number of frames but not what happens, nor its order.
    EXPECT_EQ(fast, stepped);
    EXPECT_EQ(fast.back(), "end");
    // One frame per wait, per NextFrame, per fixed step (float progress reaches 1 at the 41st)
    // and for the realtime wait; stepping real frames needs several times as many.
    EXPECT_EQ(fast[30], "counted in 41 steps");
    EXPECT_EQ(fastLoop.Time().frameCount, 30u + 30u + 41u + 1u);
    EXPECT_GT(steppedLoop.Time().frameCount, 3 * fastLoop.Time().frameCount);
}

Task WaitsGameSeconds(float seconds) {
    co_await engine::Wait(seconds);
}

TEST(FrameLoop, FastForwardHonoursTheTimeScaleAndIdlesAtNominalFrames) {
    engine::FastForwardClock clock(0.01f);
    FrameLoop loop(clock);
    TaskOwner owner;
    loop.Tasks().SetTimeScale(2.0f);
    const TaskHandle wait = loop.Tasks().Start(owner, WaitsGameSeconds(3.0f));
    // At double speed 3 game seconds pass in 1.5 real ones, and the clock jumps there in a single
    // frame.
    EXPECT_TRUE(loop.RunUntilDone(wait, 10));
    EXPECT_EQ(loop.Time().frameCount, 1u);
    EXPECT_NEAR(loop.Time().unscaledTime, 1.5, 1e-9);
    EXPECT_NEAR(loop.Time().time, 3.0, 1e-9);

    loop.Tasks().SetTimeScale(0.0f);  // paused: game waits cannot be skipped to
    const TaskHandle paused = loop.Tasks().Start(owner, WaitsGameSeconds(1.0f));
    // With no reachable end to jump to, each of the 20 frames lasts the nominal 0.01 s. Real time
    // thus goes on to 1.7 s while the task stays where it is.
    EXPECT_FALSE(loop.RunUntilIdle(20));
    EXPECT_FALSE(paused.Done());
    EXPECT_NEAR(loop.Time().unscaledTime, 1.5 + 20 * 0.01, 1e-9);
}

TEST(FrameLoop, RealClockMeasuresCapsAndPacesFrames) {
    // The first argument is the shortest frame, where 0 means no pacing; the second is the longest
    // frame reported. The sleep of 20 ms below therefore counts as 5 ms, or 5000 microseconds.
    engine::RealClock capped(0.0f, 0.005f);
    const engine::FrameRequest request;
    EXPECT_EQ(capped.NextFrameDelta(request).count(), 0);  // nothing to measure the first frame against
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(capped.NextFrameDelta(request).count(), 5000);

    engine::RealClock paced(0.01f);
    // Only sets the starting point. The next call follows at once and has to wait until 10 ms have
    // passed.
    paced.NextFrameDelta(request);
    EXPECT_GE(paced.NextFrameDelta(request).count(), 10000);
}

}  // namespace
