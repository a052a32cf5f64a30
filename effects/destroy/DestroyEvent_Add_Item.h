#pragma once
// Leaves the AddItems behind, in order: each lands on a random empty visible slot (the one the
// item just left among them) or, with the grid full, is owned without a slot and flies into the
// inventory from the destroyed slot when the gold is collected.

#include <vector>

#include "rulecore/DestroyEventBase.h"

class DestroyEvent_Add_Item final : public DestroyEventBase {
public:
    Effect AddEffect = Effect::None;
    std::vector<Item> AddItems;

    std::string_view ClassName() const override { return "DestroyEvent_Add_Item"; }
    DestroyEvent GetDestroyEvent() const override { return DestroyEvent::Add_Item; }
    void VisitFields(FieldVisitor& fields) override;

    void Event(DestroyEventCall call) const override;

    // One item left behind as above, with `effect` played where it landed (not waited for).
    // Shared with the destroy effects that draw what they leave.
    static void LeaveItem(const DestroyEventCall& call, Item item, Effect effect);
};
