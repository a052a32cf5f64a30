#pragma once
// The show-and-wait step of an effect: start visual effects, remember the longest duration the
// player reported, then wait that long. Waiting with nothing played still ends only at the next
// frame, so an effect always yields once per step.
//
//     EffectWait wait(call.Effects());
//     wait.Play(SelfEffect, call.slot);
//     for (Slot* target : matched) wait.Play(TargetEffect, *target);
//     co_await wait;
//     wait.Reset();   // the next neighbour's step starts counting from 0 again
//
// or, for the step from the source to one neighbour, Step (below).

#include "engine/core/Task.h"
#include "rulecore/Enums.h"

class Slot;
class TreasureSlot;
struct IEffectPlayer;

class EffectWait {
public:
    explicit EffectWait(IEffectPlayer& player) : player_(&player) {}

    // Starts the effect on the slot; Effect::None plays nothing and reports nothing.
    void Play(Effect kind, const Slot& at);
    void Play(Effect kind, const TreasureSlot& at);
    void Reset() { longest_ = 0; }
    // One step from a source to one target, the most common step of all: counts from 0 again,
    // plays `self` on the source and `target` on the other slot, and is then awaited:
    //     co_await wait.Step(SelfEffect, call.slot, TargetEffect, *neighbour);
    EffectWait& Step(Effect self, const Slot& source, Effect target, const Slot& other) {
        Reset();
        Play(self, source);
        Play(target, other);
        return *this;
    }
    float Longest() const { return longest_; }

    engine::WaitAwaiter operator co_await() const { return engine::Wait(longest_); }

private:
    IEffectPlayer* player_;
    float longest_ = 0;
};
