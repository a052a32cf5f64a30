// The scheduler's promises, one row per behaviour: when waits end, in which order tasks resume,
// how fixed steps and the time scale count, how awaiting, joining and stopping work.

#include "ScriptHarness.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace coretest;
using Trace = std::vector<std::string>;

// One task to start: when, on which of the harness's owners, and the steps it works through.
struct Launch {
    int frame;  // 0: before the first frame; n: from an update callback of frame n
    int owner;
    std::string name;
    std::vector<Step> steps;
};

// A whole run: the frame length, the time scale at the start, the number of frames, the tasks, and
// the trace they must leave.
struct ScheduleCase {
    const char* name;
    float frameSeconds;
    float timeScale;
    int frames;
    std::vector<Launch> launches;
    Trace expected;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ScheduleCase.
// Without it a failure would print the bytes of the struct.
void PrintTo(const ScheduleCase& c, std::ostream* out) {
    *out << c.name;
}

// Ends the tasks but leaves the owner usable, so new ones can be started on it; resetting the
// pointer in h.owners destroys the owner itself.
void StopOwner(Harness& h, int owner) {
    h.loop.Tasks().StopAll(*h.owners[owner]);
}

// An expected line reads frame, task, mark, where frame 0 is the time before the first frame.
// "end" means that a task ran out of steps, "stopped" that it was ended early, and "?" that a
// condition was checked. A mark "never" stands behind a wait that must not end, so it may not
// appear in any expected trace.
const std::vector<ScheduleCase>& Cases() {
    // Some rows worked out. Frames of 0.05 s hold 2, 3, 2 and 3 fixed steps, because the remainder
    // carries over. In the pause row 0.04 s of the game wait pass by frame 2, the pause lasts
    // until frame 4, and the remaining 0.06 s take three frames, up to 7. In the row on the order
    // of waits, b comes last because its second wait began only in frame 1. In the condition row
    // the flag is set between the turns of b and d in frame 2, so d sees it there and b a frame
    // later.
    static const std::vector<ScheduleCase> cases = {
        {"ZeroWaitEndsAtTheNextFrame",
         0.02f,
         1.0f,
         4,
         {{0, 0, "a", {M("s"), W(0), M("w1"), W(0), M("w2")}}},
         {"0 a s", "1 a w1", "2 a w2", "2 a end"}},

        {"WaitEndsInTheFirstFrameThatReachesIt",
         0.02f,
         1.0f,
         8,
         {{0, 0, "a", {W(0.1f), M("done")}},
          {0, 0, "b", {W(0.099f), M("done")}},
          {0, 0, "c", {W(0.101f), M("done")}},
          {0, 0, "d", {W(0.001f), M("done")}}},
         {"1 d done", "1 d end", "5 a done", "5 a end", "5 b done", "5 b end", "6 c done", "6 c end"}},

        {"ResumeInTheOrderWaitsBeganWhateverTheKind",
         0.02f,
         1.0f,
         3,
         {{0, 0, "a", {W(0.04f), M("a")}}, {0, 0, "b", {F(), F(), M("b")}}, {0, 1, "c", {RW(0.04f), M("c")}}},
         {"2 a a", "2 a end", "2 c c", "2 c end", "2 b b", "2 b end"}},

        {"StartRunsAtOnceAndAWaitBegunInAFrameEndsInTheNext",
         0.02f,
         1.0f,
         4,
         {{0, 0, "a", {M("s"), F(), M("f")}}, {2, 0, "b", {M("s"), F(), M("f")}}},
         {"0 a s", "1 a f", "1 a end", "2 b s", "3 b f", "3 b end"}},

        {"SiblingStartsAtOnceAndRunsInParallel",
         0.02f,
         1.0f,
         3,
         {{0, 0, "a", {M("s"), S("b", {M("s"), F(), M("f")}), M("after"), W(0.04f), M("w")}}},
         {"0 a s", "0 b s", "0 a after", "1 b f", "1 b end", "2 a w", "2 a end"}},

        {"FixedStepsFollowAccumulatedGameTimeAndComeBeforeFrameTasks",
         0.05f,
         1.0f,
         5,
         {{0, 0, "a", {X(), M("t"), X(), M("t"), X(), M("t"), X(), M("t"), X(), M("t"),
                       X(), M("t"), X(), M("t"), X(), M("t"), X(), M("t"), X(), M("t")}},
          {0, 1, "b", {F(), M("frame")}}},
         {"1 a t", "1 a t", "1 b frame", "1 b end", "2 a t", "2 a t", "2 a t", "3 a t", "3 a t", "4 a t",
          "4 a t", "4 a t", "4 a end"}},

        {"TimeScaleSlowsGameWaitsAndFixedStepsButNotRealtimeWaits",
         0.02f,
         0.5f,
         12,
         {{0, 0, "a", {W(0.1f), M("game")}},
          {0, 0, "b", {RW(0.1f), M("real")}},
          {0, 0, "c", {X(), M("fixed")}}},
         {"2 c fixed", "2 c end", "5 b real", "5 b end", "10 a game", "10 a end"}},

        {"ChangingTheTimeScalePausesAndResumesGameWaits",
         0.02f,
         1.0f,
         8,
         {{0, 0, "a", {W(0.1f), M("game")}},
          {0,
           1,
           "b",
           {W(0.04f), Do([](Harness& h) { h.loop.Tasks().SetTimeScale(0.0f); }), RW(0.04f),
            Do([](Harness& h) { h.loop.Tasks().SetTimeScale(1.0f); }), M("resume")}}},
         {"4 b resume", "4 b end", "7 a game", "7 a end"}},

        {"PausedTimeStopsGameWaitsExceptZeroOnes",
         0.02f,
         0.0f,
         5,
         {{0, 0, "a", {W(0), M("zero")}},
          {0, 0, "b", {W(0.01f), M("never")}},
          {0, 0, "c", {RW(0.02f), M("real")}},
          {0, 0, "d", {X(), M("never")}}},
         {"1 a zero", "1 a end", "1 c real", "1 c end"}},

        {"AwaitedChildStartsAtOnceAndParentContinuesWhenItEnds",
         0.02f,
         1.0f,
         5,
         {{0,
           0,
           "a",
           {M("s"), C("b", {M("s"), C("g", {F(), M("g")}), W(0.04f), M("w")}), M("back"),
            C("c", {M("instant")}), M("after"), F(), M("f")}}},
         {"0 a s", "0 b s", "1 g g", "1 g end", "3 b w", "3 b end", "3 a back", "3 c instant", "3 c end",
          "3 a after", "4 a f", "4 a end"}},

        {"StopAllEndsTheOwnersTasksAndTheirChildren",
         0.02f,
         1.0f,
         4,
         {{0, 1, "d", {F(), M("d"), Do([](Harness& h) { StopOwner(h, 0); }), F(), M("d2")}},
          {0, 0, "a", {C("b", {C("g", {W(1.0f), M("never")})})}},
          {0, 0, "c", {F(), M("never")}}},
         {"1 d d", "1 g stopped", "1 b stopped", "1 a stopped", "1 c stopped", "2 d d2", "2 d end"}},

        {"DestroyingTheOwnerEndsItsTasks",
         0.02f,
         1.0f,
         3,
         {{0, 1, "b", {F(), Do([](Harness& h) { h.owners[0].reset(); }), M("b")}},
          {0, 0, "a", {F(), F(), M("never")}}},
         {"1 a stopped", "1 b b", "1 b end"}},

        {"TaskDestroyingItsOwnOwnerRunsToItsNextWaitOnly",
         0.02f,
         1.0f,
         3,
         {{0, 0, "a", {F(), Do([](Harness& h) { h.owners[0].reset(); }), M("still"), F(), M("never")}}},
         {"1 a still", "1 a stopped"}},

        {"TaskStoppingItsOwnOwnerRunsToItsNextWaitOnly",
         0.02f,
         1.0f,
         4,
         {{0,
           0,
           "a",
           {F(), M("s"),
            C("b", {Do([](Harness& h) { StopOwner(h, 0); }), Do([](Harness& h) {
                        // Started on the owner that was stopped one step before: the stop covers
                        // only the tasks of that moment, so n runs to its end in frame 2. The
                        // sibling x, which the stopped task starts afterwards, must leave no
                        // trace.
                        h.Start(0, "n", {M("s"), F(), M("n")});
                    }),
                    S("x", {M("never")}), M("still"), W(0), M("never")}),
            M("never")}},
          {0, 0, "c", {W(1.0f), M("never")}}},
         {"1 a s", "1 c stopped", "1 n s", "1 b still", "1 b stopped", "1 a stopped", "2 n n", "2 n end"}},

        {"WaitUntilIsCheckedOncePerFrameAtItsTurn",
         0.02f,
         1.0f,
         4,
         {{0, 0, "a", {U([](Harness&) { return true; }), M("at once")}},
          {0, 0, "b", {U([](Harness& h) { return h.flag; }), M("b")}},
          {0, 0, "c", {W(0.04f), Do([](Harness& h) { h.flag = true; }), M("set")}},
          {0, 0, "d", {U([](Harness& h) { return h.flag; }), M("d")}}},
         {"0 a ?", "0 a at once", "0 a end", "0 b ?", "0 d ?", "1 b ?", "1 d ?", "2 b ?", "2 c set",
          "2 c end", "2 d ?", "2 d d", "2 d end", "3 b ?", "3 b b", "3 b end"}},

        {"JoinResumesInTheFrameAfterTheTaskEnds",
         0.02f,
         1.0f,
         5,
         {{0, 0, "a", {S("b", {W(0.04f), M("b")}), J("b"), M("joined"), J("b"), M("again")}}},
         {"2 b b", "2 b end", "3 a joined", "3 a again", "3 a end"}},

        {"JoinAlsoEndsWhenTheTaskIsStopped",
         0.02f,
         1.0f,
         3,
         {{0, 0, "x", {W(1.0f), M("never")}},
          {0, 1, "j", {J("x"), M("joined")}},
          {0, 1, "k", {F(), Do([](Harness& h) { h.handles["x"].Stop(); }), M("k")}}},
         {"1 x stopped", "1 k k", "1 k end", "2 j joined", "2 j end"}},
    };
    return cases;
}

class ScheduleTable : public testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduleTable, LeavesTheExpectedTrace) {
    const ScheduleCase& c = GetParam();
    Harness h(c.frameSeconds);
    // Set before anything starts, so that no wait of the case begins under another scale.
    h.loop.Tasks().SetTimeScale(c.timeScale);
    // These run at once up to their first wait, so the order of the rows decides the order of the
    // lines for frame 0 and of the waits that begin there.
    for (const Launch& launch : c.launches) {
        if (launch.frame == 0) h.Start(launch.owner, launch.name, launch.steps);
    }
    // Update callbacks run before the frame's tasks resume. A task started here in frame 2 leaves
    // its first mark in frame 2, ahead of the resumed ones, and a wait it begins ends in frame 3.
    h.loop.OnUpdate([&](const engine::FrameTime& time) {
        for (const Launch& launch : c.launches) {
            // Frames are counted from 1, and launches for frame 0 have already been started above.
            // The check for a positive number also keeps the cast to unsigned from wrapping.
            if (launch.frame > 0 && static_cast<std::uint64_t>(launch.frame) == time.frameCount) {
                h.Start(launch.owner, launch.name, launch.steps);
            }
        }
    });
    h.loop.RunFrames(c.frames);
    // Compared while the harness and its owners are still alive, so tasks that are still waiting
    // have not added a "stopped" line.
    EXPECT_EQ(h.trace, c.expected);
}

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores; GoogleTest rejects others.
INSTANTIATE_TEST_SUITE_P(Scheduler, ScheduleTable, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ScheduleCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
