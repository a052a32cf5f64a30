#pragma once
// Every listed neighbour may turn into ChangeItem where it stands: each gets its own roll r in
// [0, 1] and changes when r is at most Percent / 100 (no treasure factor here). Treasures that
// reward changes pay into the neighbour's slot first.

#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Change_Percent_Near_Item final : public SpinEventBase {
public:
    float Percent = 0;  // a percentage: 25 is a one-in-four chance
    Effect SelfEffect = Effect::None;
    std::vector<Item> NearItems;
    Effect TargetEffect = Effect::None;
    Item ChangeItem = Item::Coin;
    Effect AddEffect = Effect::None;

    std::string_view ClassName() const override { return "SpinEvent_Change_Percent_Near_Item"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Change_Percent_Near_Item; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
