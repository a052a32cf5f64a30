#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <utility>

namespace engine {

FrameLoop::FrameLoop(Clock& clock, float fixedStepSeconds) : clock_(clock), scheduler_(fixedStepSeconds) {}

FrameLoop::CallbackId FrameLoop::Add(std::vector<Entry>& phase, Callback callback) {
    const CallbackId id = nextId_++;
    phase.push_back({id, std::move(callback)});
    return id;
}

FrameLoop::CallbackId FrameLoop::OnInput(Callback callback) {
    return Add(input_, std::move(callback));
}
FrameLoop::CallbackId FrameLoop::OnFixedStep(Callback callback) {
    return Add(fixedStep_, std::move(callback));
}
FrameLoop::CallbackId FrameLoop::OnUpdate(Callback callback) {
    return Add(update_, std::move(callback));
}
FrameLoop::CallbackId FrameLoop::OnDraw(Callback callback) {
    return Add(draw_, std::move(callback));
}

void FrameLoop::RemoveCallback(CallbackId id) {
    // Only emptied here: the phase may be running right now, so entries are erased after it.
    for (std::vector<Entry>* phase : {&input_, &fixedStep_, &update_, &draw_}) {
        for (Entry& entry : *phase) {
            if (entry.id == id) entry.callback = nullptr;
        }
    }
}

void FrameLoop::RunCallbacks(std::vector<Entry>& phase, const FrameTime& time) {
    // By index and up to the count at the start: callbacks may add and remove callbacks.
    const std::size_t count = phase.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (phase[i].callback) {
            const Callback callback = phase[i].callback;  // survives its own removal
            callback(time);
        }
    }
    std::erase_if(phase, [](const Entry& entry) { return !entry.callback; });
}

void FrameLoop::Tick() {
    scheduler_.BeginFrame(clock_.NextFrameDelta(scheduler_.WakeRequest()));
    RunPhase(input_, scheduler_.Time());
    for (;;) {
        // A long frame in the simulator holds hundreds of steps; when nothing listens to them
        // they are only counted.
        if (fixedStep_.empty() && !scheduler_.HasFixedStepWaits()) {
            scheduler_.SkipFixedSteps();
            break;
        }
        if (!scheduler_.BeginFixedStep()) break;
        RunPhase(fixedStep_, scheduler_.Time());
        scheduler_.ResumeFixedStep();
    }
    scheduler_.EndFixedSteps();
    RunPhase(update_, scheduler_.Time());
    scheduler_.ResumeFrame();
    RunPhase(draw_, scheduler_.Time());
}

void FrameLoop::Run() {
    while (!quitRequested_) Tick();
}

bool FrameLoop::RunUntilIdle(int maxFrames) {
    for (int frame = 0; frame < maxFrames && !scheduler_.Idle(); ++frame) Tick();
    return scheduler_.Idle();
}

bool FrameLoop::RunUntilDone(const TaskHandle& task, int maxFrames) {
    for (int frame = 0; frame < maxFrames && !task.Done(); ++frame) Tick();
    return task.Done();
}

void FrameLoop::RunFrames(int frames) {
    for (int frame = 0; frame < frames; ++frame) Tick();
}

}  // namespace engine
