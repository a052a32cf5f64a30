#pragma once
// Trades listed neighbours for new items. Each listed neighbour is consumed (unless Remove_Flag is
// off, or a consume chance fails) and PlusItems are given (unless a give chance fails); the first
// item of a full trade takes the neighbour's freed slot. With Remove_Self_Flag the item leaves
// after every listed neighbour, traded or not, and the scan still finishes.

#include <vector>

#include "rulecore/SpinEventBase.h"

class EffectWait;

class SpinEvent_Remove_NearItem_And_PlusItem final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> RemoveItems;
    Effect TargetEffect = Effect::None;
    bool Remove_Self_Flag = false;
    bool Remove_Flag = true;
    std::vector<Item> PlusItems;
    Effect AddEffect = Effect::None;
    bool Add_Random_Flag = false;
    float AddRandomPercent = 0;
    bool Remove_Random_Flag = false;
    float RemoveRandomPercent = 0;

    std::string_view ClassName() const override { return "SpinEvent_Remove_NearItem_And_PlusItem"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Remove_NearItem_And_PlusItem; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;

private:
    // The first item goes to `first` (nullptr: a random empty slot), every later one anywhere.
    void GivePlusItems(const SpinEventCall& call, Slot* first, EffectWait& wait) const;
};
