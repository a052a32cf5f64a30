#pragma once
// Counts every item the run loses (destroyed by an effect, removed with a token, replaced by a
// change, on the grid or not) and pays PlusGold for every Gold_Stack of them at every gold
// collection. A treasure acquired mid-run starts with the different items removed so far.

#include <cstdint>

#include "rulecore/TreasureSpinEventBase.h"

class StageGameData;
class IRun;

class Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::All_Item_Destroy_Plus_Stack_Spin_Gold;

    int32_t PlusGold = 0;
    int32_t Gold_Stack = 0;

    std::string_view ClassName() const override {
        return "Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold";
    }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    bool GetShowStackFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    // The Stack a new instance starts with: the number of different items in the run's removal
    // log (used tokens count among them).
    static int32_t StartStack(const StageGameData& run);
    // After every use of the run controller's item destroy operation: Stack + 1 on every owned
    // treasure of the kind.
    static void RemoveEvent(IRun& game);
    // Gold collection: Gold += (Stack / Gold_Stack, rounded toward 0) x PlusGold; a Gold_Stack
    // of 0 pays nothing (rather than dividing by zero).
    static void PlusEvent(IRun& game);
};
