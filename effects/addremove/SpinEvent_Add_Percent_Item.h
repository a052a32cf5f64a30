#pragma once
// With a chance of Percent % per spin the item brings AddItems into the run (all of them, or with
// RandomFlag one picked evenly, without the rarity weights SpinEvent_AddItem uses).

#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Add_Percent_Item final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    float Percent = 0;  // 25 means a 25 % chance
    std::vector<Item> AddItems;
    Effect TargetEffect = Effect::None;
    bool RandomFlag = false;

    std::string_view ClassName() const override { return "SpinEvent_Add_Percent_Item"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Add_Percent_Item; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
