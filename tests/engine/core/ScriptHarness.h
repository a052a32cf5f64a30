/*
 * Interprets test scripts as coroutines: builder functions make Step values, Harness::Start passes
 * a list of them to Script, and the scheduler runs the resulting task while Script carries out the
 * steps in order. Scripts started on one Harness share its trace, which gathers their lines, and
 * its handles map, which lets a script join another by name. They hold a reference to the Harness,
 * so it must outlive them.
 */
#pragma once
// A small script language for scheduler tests: each case is data (which tasks start when, what
// they await and do), and the test compares the trace of "frame name label" lines it leaves.

#include "engine/core/FrameLoop.h"
#include "engine/core/VirtualClock.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace coretest {

struct Harness;

struct Step {
    enum class Kind { Mark, Wait, WaitRealtime, NextFrame, NextFixedStep, Until, Child, Sibling, Join, Do };
    Kind kind = Kind::Mark;
    std::string name;  // mark label, child or sibling name, joined task name
    float seconds = 0.0f;
    std::function<bool(Harness&)> condition;
    std::function<void(Harness&)> action;
    // A vector of the still incomplete Step is allowed since C++17, which lets scripts nest to any
    // depth.
    std::vector<Step> steps;  // of a child or sibling
};

inline Step MakeStep(Step::Kind kind, std::string name = {}, float seconds = 0.0f) {
    Step step;
    step.kind = kind;
    step.name = std::move(name);
    step.seconds = seconds;
    return step;
}
inline Step M(std::string label) {
    return MakeStep(Step::Kind::Mark, std::move(label));
}
inline Step W(float seconds) {
    return MakeStep(Step::Kind::Wait, {}, seconds);
}
inline Step RW(float seconds) {
    return MakeStep(Step::Kind::WaitRealtime, {}, seconds);
}
inline Step F() {
    return MakeStep(Step::Kind::NextFrame);
}
inline Step X() {
    return MakeStep(Step::Kind::NextFixedStep);
}
inline Step U(std::function<bool(Harness&)> condition) {
    Step step = MakeStep(Step::Kind::Until);
    step.condition = std::move(condition);
    return step;
}
inline Step C(std::string name, std::vector<Step> steps) {
    Step step = MakeStep(Step::Kind::Child, std::move(name));
    step.steps = std::move(steps);
    return step;
}
// Unlike C, whose steps the calling script waits out, a sibling runs on beside the script that
// started it and can be joined later by name.
inline Step S(std::string name, std::vector<Step> steps) {
    Step step = MakeStep(Step::Kind::Sibling, std::move(name));
    step.steps = std::move(steps);
    return step;
}
inline Step J(std::string name) {
    return MakeStep(Step::Kind::Join, std::move(name));
}
inline Step Do(std::function<void(Harness&)> action) {
    Step step = MakeStep(Step::Kind::Do);
    step.action = std::move(action);
    return step;
}

struct Harness {
    std::vector<std::string> trace;  // first: outlives the tasks that write to it
    bool flag = false;
    engine::VirtualClock clock;
    engine::FrameLoop loop;
    std::vector<std::unique_ptr<engine::TaskOwner>> owners;
    std::map<std::string, engine::TaskHandle> handles;

    explicit Harness(float frameSeconds = 0.02f) : clock(frameSeconds), loop(clock) {
        // Start indexes this vector unchecked, so a script's owner must be 0, 1 or 2.
        for (int i = 0; i < 3; ++i) owners.push_back(std::make_unique<engine::TaskOwner>());
    }
    // Empties the owners while the other members still exist: an EndGuard that fires here calls
    // Mark, which needs both loop and trace.
    ~Harness() { owners.clear(); }

    void Mark(const std::string& text) {
        trace.push_back(std::to_string(loop.Time().frameCount) + " " + text);
    }
    void Start(int owner, const std::string& name, std::vector<Step> steps);
};

// Marks "<name> stopped" when the task's frame is destroyed before it reached its end.
struct EndGuard {
    Harness& harness;
    std::string name;
    bool finished = false;
    ~EndGuard() {
        if (!finished) harness.Mark(name + " stopped");
    }
};

// name and steps are taken by value so that they live in the coroutine frame; references to a
// caller's temporaries would dangle after the first suspension.
inline engine::Task Script(Harness& h, std::string name, std::vector<Step> steps) {
    EndGuard guard{h, name};
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Kind::Mark:
                h.Mark(name + " " + step.name);
                break;
            case Step::Kind::Wait:
                co_await engine::Wait(step.seconds);
                break;
            case Step::Kind::WaitRealtime:
                co_await engine::WaitRealtime(step.seconds);
                break;
            case Step::Kind::NextFrame:
                co_await engine::NextFrame();
                break;
            case Step::Kind::NextFixedStep:
                co_await engine::NextFixedStep();
                break;
            case Step::Kind::Until:
                // Each check leaves a "?" line, so the trace shows in which frames the condition
                // was tested.
                co_await engine::WaitUntil([&h, &step, &name] {
                    h.Mark(name + " ?");
                    return step.condition(h);
                });
                break;
            case Step::Kind::Child:
                co_await Script(h, step.name, step.steps);
                break;
            case Step::Kind::Sibling:
                h.handles[step.name] = engine::StartSibling(Script(h, step.name, step.steps));
                break;
            case Step::Kind::Join:
                // A name that was never started makes operator[] insert a default handle, which
                // counts as done.
                co_await h.handles[step.name];
                break;
            case Step::Kind::Do:
                step.action(h);
                break;
        }
    }
    guard.finished = true;
    h.Mark(name + " end");
}

inline void Harness::Start(int owner, const std::string& name, std::vector<Step> steps) {
    // Start runs the script up to its first suspension before the handle is stored, so steps in
    // that stretch cannot yet find this start under its own name.
    handles[name] = loop.Tasks().Start(*owners[owner], Script(*this, name, std::move(steps)));
}

}  // namespace coretest
