#pragma once
// Effect classes that exist only for tests of content loading: one item spin effect with a field
// of every shape the visitor knows, and one effect of another family.

#include <cstdint>
#include <string>
#include <vector>

#include "rulecore/EffectRegistry.h"
#include "rulecore/MinMaxClass.h"
#include "rulecore/SpinEventBase.h"
#include "rulecore/TreasureSpinEventBase.h"

class Test_SpinEvent_Shapes : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> NearItems;
    int32_t AddGold = 0;
    float Percent = 0.0f;
    bool Remove_Self_Flag = false;
    std::string Label;
    std::vector<int32_t> Counts;
    std::vector<float> Weights;
    std::vector<std::string> Lines;
    MinMaxClass Gold;

    std::string_view ClassName() const override { return "Test_SpinEvent_Shapes"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Near_Item_Gold; }
    void VisitFields(FieldVisitor& fields) override;
};

class Test_Treasure_SpinEvent : public TreasureSpinEventBase {
public:
    int32_t PlusGold = 0;

    std::string_view ClassName() const override { return "Test_Treasure_SpinEvent"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return TreasureSpinEvent::Spin_Gold; }
    void VisitFields(FieldVisitor& fields) override;
};

// A registry with the two classes above.
EffectRegistry MakeTestEffectRegistry();
