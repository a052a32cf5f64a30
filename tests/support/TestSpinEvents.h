#pragma once
// Effect classes for the tests of the spin: they write down every call a phase or the destroy
// flow makes to them and run an optional action, so a test sees the order, the arguments and
// the consequences without depending on any real effect.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rulecore/DestroyEventBase.h"
#include "rulecore/SpinEventBase.h"
#include "rulecore/TreasureSpinEventBase.h"

struct EffectCall {
    std::string step;  // "Event", "EventNow", "TurnEvent", "Destroy"
    int32_t kind;      // the effect's SpinEvent or DestroyEvent value
    Item item;         // the instance the call was for
    int32_t x;         // the slot's recorded coordinate
    int32_t y;
    float multiple;  // destroy calls: the instance's Multiple when it was destroyed
};

class SpinEvent_Test final : public SpinEventBase {
public:
    static constexpr SpinEvent kKind = SpinEvent::Near_Item_Near_Gold;

    explicit SpinEvent_Test(SpinEvent kind = kKind) : kind(kind) {}

    SpinEvent kind;
    bool showTurn = false;
    bool showStack = false;
    bool showEternal = false;
    std::vector<EffectCall>* log = nullptr;
    std::function<void(const SpinEventCall&)> action;

    std::string_view ClassName() const override { return "SpinEvent_Test"; }
    SpinEvent GetSpinEvent() const override { return kind; }
    bool GetShowTurnFlag() const override { return showTurn; }
    bool GetShowStackFlag() const override { return showStack; }
    bool GetShowEternalFlag() const override { return showEternal; }

    engine::Task Event(SpinEventCall call) const override;
    void EventNow(SpinEventCall call) const override;
    engine::Task TurnEvent(SpinEventCall call) const override;

private:
    void Record(const char* step, const SpinEventCall& call) const;
};

class DestroyEvent_Test final : public DestroyEventBase {
public:
    explicit DestroyEvent_Test(DestroyEvent kind = DestroyEvent::Add_Gold) : kind(kind) {}

    DestroyEvent kind;
    bool showTurn = false;
    std::vector<EffectCall>* log = nullptr;
    std::function<void(const DestroyEventCall&)> action;

    std::string_view ClassName() const override { return "DestroyEvent_Test"; }
    DestroyEvent GetDestroyEvent() const override { return kind; }
    bool GetShowTurnFlag() const override { return showTurn; }
    void Event(DestroyEventCall call) const override;
};

// A treasure effect of a chosen kind and nothing else, for rules that only ask for the kind.
class TreasureSpinEvent_Test final : public TreasureSpinEventBase {
public:
    explicit TreasureSpinEvent_Test(TreasureSpinEvent kind) : kind(kind) {}
    TreasureSpinEvent kind;
    bool showTurn = false;
    bool showStack = false;

    std::string_view ClassName() const override { return "TreasureSpinEvent_Test"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kind; }
    bool GetShowTurnFlag() const override { return showTurn; }
    bool GetShowStackFlag() const override { return showStack; }
};

// A fresh effect of the game's own class for the treasure kind, with its parameters at their
// defaults, for tests that need a treasure of that kind to act (or be found) as in a run.
std::shared_ptr<TreasureSpinEventBase> TreasureEffectOfKind(TreasureSpinEvent kind);
