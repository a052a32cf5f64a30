// Task behaviour that a trace table cannot show: exceptions, very long chains of children,
// teardown without leaks, handles, owners and the values the awaitables return.

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/VirtualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::FrameLoop;
using engine::NextFrame;
using engine::Task;
using engine::TaskHandle;
using engine::TaskOwner;
using engine::VirtualClock;

// Collects error lines while alive; keeps the console quiet for expected errors.
class CapturedLog {
public:
    CapturedLog() {
        engine::Log::SetConsole(false);
        id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
    }
    ~CapturedLog() {
        engine::Log::RemoveSink(id_);
        engine::Log::SetConsole(true);
    }
    std::vector<std::string> errors;

private:
    int id_ = 0;
};

// Sits as a local in a coroutine frame and counts when that frame is destroyed, whether the task
// finished or was stopped. The referenced int must outlive the task.
struct Counter {
    int& destroyed;
    ~Counter() { ++destroyed; }
};

Task WaitsFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
}

// Throws after a suspension, so the exception arises while a frame is run and not inside Start.
Task Throws(std::string message) {
    co_await NextFrame();
    throw std::runtime_error(message);
}

Task CatchesChildException(std::string& out) {
    try {
        co_await Throws("child failed");
    } catch (const std::exception& error) {
        out = error.what();
    }
    // Waiting again after the catch shows the task can still suspend; it stands outside the
    // handler because C++ allows no co_await inside one.
    co_await NextFrame();
    out += ", then went on";
}

TEST(Task, ExceptionsReachTheAwaitingTaskAndAStartedTaskEndsWithAnError) {
    CapturedLog log;
    VirtualClock clock;
    FrameLoop loop(clock);
    TaskOwner owner;
    std::string caught;
    const TaskHandle catcher = loop.Tasks().Start(owner, CatchesChildException(caught));
    const TaskHandle thrower = loop.Tasks().Start(owner, Throws("root failed"));
    EXPECT_TRUE(loop.RunUntilIdle(5));
    EXPECT_EQ(caught, "child failed, then went on");
    EXPECT_TRUE(catcher.Done() && thrower.Done());
    // The child's exception was caught by its parent and is not logged; only the one that left a
    // started task is.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("root failed"), std::string::npos);
}

// The condition holds off once (checked inside the task's body) and throws when the frame
// checks it again, outside the body.
Task WaitsForThrowingCondition(int& destroyed) {
    Counter counter{destroyed};
    int checks = 0;
    co_await engine::WaitUntil([&checks]() -> bool {
        if (checks++ == 0) return false;
        throw std::runtime_error("bad condition");
    });
}

TEST(Task, AThrowingWaitUntilConditionEndsOnlyItsTask) {
    CapturedLog log;
    VirtualClock clock;
    FrameLoop loop(clock);
    TaskOwner owner;
    int destroyed = 0;
    const TaskHandle throwing = loop.Tasks().Start(owner, WaitsForThrowingCondition(destroyed));
    const TaskHandle dueAfterIt = loop.Tasks().Start(owner, WaitsFrames(1));
    // One tick is enough for both: the condition throws on its second check and the one-frame task
    // comes due.
    loop.Tick();
    EXPECT_TRUE(throwing.Done());
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(dueAfterIt.Done());  // resumed in the same frame, after the throw
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("bad condition"), std::string::npos);
}

Task Instant(int& count) {
    ++count;
    // Without a co_return or co_await this would not be a coroutine, and nothing would create the
    // Task it returns.
    co_return;
}

Task ManyInstantChildren(int& count, int children) {
    for (int i = 0; i < children; ++i) co_await Instant(count);
}

// Each level first awaits the one below and then a frame, so levels finish one per frame from the
// deepest up: depth 2000 makes 2001 levels and needs 2001 frames, inside the limit of 2100.
Task Nested(int depth, int& reached) {
    if (depth > 0) co_await Nested(depth - 1, reached);
    co_await NextFrame();
    ++reached;
}

TEST(Task, LongChainsOfChildrenDoNotGrowTheStack) {
    VirtualClock clock;
    FrameLoop loop(clock);
    TaskOwner owner;
    int count = 0;
    // No child suspends, so all 200000 run inside Start. If each child's end resumed its parent in
    // a nested call, the stack would deepen with each one.
    const TaskHandle flat = loop.Tasks().Start(owner, ManyInstantChildren(count, 200000));
    EXPECT_TRUE(flat.Done());
    EXPECT_EQ(count, 200000);

    int reached = 0;
    const TaskHandle deep = loop.Tasks().Start(owner, Nested(2000, reached));
    EXPECT_TRUE(loop.RunUntilDone(deep, 2100));
    EXPECT_EQ(reached, 2001);
}

Task HoldsCounterForever(int& destroyed) {
    Counter counter{destroyed};
    co_await engine::WaitUntil([] { return false; });
}

Task AwaitsChildForever(int& destroyed) {
    Counter counter{destroyed};
    co_await HoldsCounterForever(destroyed);
}

Task JoinsForever(int& destroyed, TaskHandle other) {
    Counter counter{destroyed};
    co_await other;
}

Task StepsForever(int& destroyed) {
    Counter counter{destroyed};
    for (;;) co_await engine::NextFixedStep();
}

// Its destructor stops another owner's tasks while the scheduler is tearing down.
struct StopsOnDestruction {
    TaskOwner& other;
    int& destroyed;
    ~StopsOnDestruction() {
        other.StopAll();
        ++destroyed;
    }
};

Task StopsOtherWhenDestroyed(TaskOwner& other, int& destroyed) {
    StopsOnDestruction guard{other, destroyed};
    co_await engine::Wait(100.0f);
}

TEST(Task, DestroyingTheSchedulerDestroysEveryWaitingTaskOnce) {
    int destroyed = 0;
    TaskOwner outlivesScheduler;  // declared first: must not touch the scheduler afterwards
    {
        VirtualClock clock;
        FrameLoop loop(clock);
        TaskOwner owner;
        TaskOwner other;
        const TaskHandle forever = loop.Tasks().Start(owner, AwaitsChildForever(destroyed));
        loop.Tasks().Start(owner, JoinsForever(destroyed, forever));
        loop.Tasks().Start(outlivesScheduler, StopsOtherWhenDestroyed(other, destroyed));
        loop.Tasks().Start(other, HoldsCounterForever(destroyed));
        loop.Tasks().Start(other, StepsForever(destroyed));
        loop.RunFrames(3);
        EXPECT_EQ(destroyed, 0);
        // An awaited child is part of its parent's task and is not counted, so the five Start
        // calls give 5.
        EXPECT_EQ(loop.Tasks().TaskCount(), 5u);
    }
    // The first task counts twice, for itself and for the child it awaits; the other four count
    // once each: 2 + 4 = 6.
    EXPECT_EQ(destroyed, 6);
    EXPECT_FALSE(outlivesScheduler.HasTasks());
}

TEST(Task, HandlesReportDoneAfterFinishStopOrReuseOfTheirSlot) {
    VirtualClock clock;
    FrameLoop loop(clock);
    TaskOwner owner;
    EXPECT_TRUE(TaskHandle().Done());
    // A Task that holds no coroutine gives a handle that is done at once.
    EXPECT_TRUE(loop.Tasks().Start(owner, Task()).Done());

    const TaskHandle first = loop.Tasks().Start(owner, WaitsFrames(1));
    EXPECT_FALSE(first.Done());
    loop.Tick();
    EXPECT_TRUE(first.Done());

    int destroyed = 0;
    const TaskHandle reused =
        loop.Tasks().Start(owner, HoldsCounterForever(destroyed));  // takes the freed slot
    // The old handle must stay done although its slot is busy again, so a handle has to identify
    // the task and not just the slot.
    EXPECT_TRUE(first.Done());
    EXPECT_FALSE(reused.Done());
    reused.Stop();
    EXPECT_TRUE(reused.Done());
    // Stop destroys the coroutine frame before it returns, with no tick needed.
    EXPECT_EQ(destroyed, 1);
    reused.Stop();  // stopping twice is harmless
    first.Stop();
    EXPECT_TRUE(loop.Tasks().Idle());
}

TEST(Task, MovingAnOwnerHandsOverItsTasks) {
    VirtualClock clock;
    FrameLoop loop(clock);
    int destroyed = 0;
    // On the heap, so that the moved-from owner can be destroyed while the new one is still in
    // use.
    auto original = std::make_unique<TaskOwner>();
    loop.Tasks().Start(*original, HoldsCounterForever(destroyed));
    loop.Tasks().Start(*original, HoldsCounterForever(destroyed));
    EXPECT_EQ(original->TaskCount(), 2u);

    TaskOwner moved(std::move(*original));
    // If the old owner still held the tasks, its end would stop them and raise the count.
    original.reset();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(moved.TaskCount(), 2u);

    TaskOwner target;
    loop.Tasks().Start(target, HoldsCounterForever(destroyed));
    target = std::move(moved);  // the target's own task stops, the moved ones carry over
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(target.TaskCount(), 2u);
    EXPECT_FALSE(moved.HasTasks());
    target.StopAll();
    EXPECT_EQ(destroyed, 3);
}

Task StartsOnOtherOwner(TaskOwner& other, int& destroyed, TaskHandle& started, engine::Scheduler*& seen) {
    // Both references are written before the first suspension, so the test can read them as soon
    // as Start returns.
    seen = engine::CurrentScheduler();
    started = engine::StartTask(other, HoldsCounterForever(destroyed));
    co_await NextFrame();
}

TEST(Task, StartingFromInsideATaskUsesItsSchedulerAndOutsideIsRefused) {
    CapturedLog log;
    VirtualClock clock;
    FrameLoop loop(clock);
    TaskOwner owner;
    TaskOwner other;
    int destroyed = 0;
    TaskHandle started;
    engine::Scheduler* seen = nullptr;
    loop.Tasks().Start(owner, StartsOnOtherOwner(other, destroyed, started, seen));
    EXPECT_EQ(seen, &loop.Tasks());
    // Start has returned from the task's body, so no scheduler is current any more.
    EXPECT_EQ(engine::CurrentScheduler(), nullptr);
    EXPECT_FALSE(started.Done());
    // Stops the starter, which still waits for its frame; the task it started lives on because
    // ownership follows the owner passed to StartTask, not the starting task.
    owner.StopAll();
    EXPECT_FALSE(started.Done());  // it belongs to the other owner
    EXPECT_EQ(other.TaskCount(), 1u);

    // With no current scheduler both calls give a handle that is already done and log one error
    // each.
    EXPECT_TRUE(engine::StartSibling(WaitsFrames(1)).Done());
    EXPECT_TRUE(engine::StartTask(owner, WaitsFrames(1)).Done());
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(loop.Tasks().TaskCount(), 1u);
}

Task RecordsAwaitResults(std::vector<float>& frameDeltas, std::vector<float>& fixedDeltas) {
    frameDeltas.push_back(co_await NextFrame());
    frameDeltas.push_back(co_await NextFrame());
    fixedDeltas.push_back(co_await engine::NextFixedStep());
    fixedDeltas.push_back(co_await engine::NextFixedStep());
}

TEST(Task, NextFrameGivesTheFrameTimeAndNextFixedStepTheStepLength) {
    VirtualClock clock(0.05f);
    FrameLoop loop(clock);
    loop.Tasks().SetTimeScale(0.5f);
    TaskOwner owner;
    std::vector<float> frameDeltas;
    std::vector<float> fixedDeltas;
    const TaskHandle task = loop.Tasks().Start(owner, RecordsAwaitResults(frameDeltas, fixedDeltas));
    EXPECT_TRUE(loop.RunUntilDone(task, 10));
    // The time scale shortens the frame time, 0.05 * 0.5 = 0.025, but leaves the fixed step at
    // 0.02. Exact comparison holds because halving a float loses nothing here.
    EXPECT_EQ(frameDeltas, (std::vector<float>{0.025f, 0.025f}));
    EXPECT_EQ(fixedDeltas, (std::vector<float>{0.02f, 0.02f}));
}

}  // namespace
