#pragma once
// Absorbs owned instances of the listed items at the start of a spin, up to MaxStack of them for
// the life of the treasure, and pays PlusGold per absorbed item at every gold collection.

#include <cstdint>
#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Item_Destroy_Plus_Stack_Spin_Gold;

    std::vector<Item> Items;
    int32_t PlusGold = 0;
    int32_t MaxStack = 0;

    std::string_view ClassName() const override {
        return "Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold";
    }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    bool GetShowStackFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    // Start of a spin, before the items are placed: for every entry of Items, the owned instances
    // of that item in the order they were added leave the run while Stack is below MaxStack, one
    // Stack each. They are counted as removed, and nothing else happens: no last words, no
    // experience, no other treasure hook.
    static void RemoveEvent(IRun& game);
    // Gold collection: Gold += PlusGold x Stack.
    static void PlusEvent(IRun& game);
};
