#pragma once
// Every spin the item may turn into ChangeItem where it stands: it changes when a roll r in
// [0, 1] is at most Percent x the treasures' change factor / 100. Treasures that reward changes
// pay into its slot first.

#include "rulecore/SpinEventBase.h"

class SpinEvent_Change_Percent_Item final : public SpinEventBase {
public:
    float Percent = 0;  // a percentage: 25 is a one-in-four chance
    Effect SelfEffect = Effect::None;
    Item ChangeItem = Item::Coin;

    std::string_view ClassName() const override { return "SpinEvent_Change_Percent_Item"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Change_Percent_Item; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
