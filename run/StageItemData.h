#pragma once
// One owned item instance. Several instances of one Item are separate objects, compared by
// identity; the run holds them by shared_ptr so that an effect that waits keeps its instance alive
// even if another effect removes it meanwhile. The authored record behind it is shared and
// read-only; everything that changes during a run is a counter here.

#include <cstdint>

#include "rulecore/Enums.h"
#include "run/MemberKind.h"

class DestroyEventBase;
class SpinEventBase;
class StageGameData;

class StageItemData {
public:
    // The turn counters stop here, so a very long run cannot overflow them.
    static constexpr int32_t kMaxTurnIndex = 999;

    // A new instance with every counter at its start value. Item::Null is only a placeholder for
    // a record about to be read from a save.
    explicit StageItemData(Item item = Item::Null);

    Item item;
    // Whether the gold collection has counted this instance in the current spin.
    bool GetGoldFlag = true;
    // Spins spent on the grid since the last reset by an effect, 0..kMaxTurnIndex.
    int32_t TurnIndex = 0;
    // This spin's gold multiplier.
    float Multiple = 1;
    // This spin's extra gold; read once by GetGold.
    int32_t PlusGold = 0;
    // Extra gold kept for the rest of the run.
    int32_t EternalPlusGold = 0;
    int32_t Stack = 0;

    // The item record's effects; none when the record has none.
    const SpinEventBase* GetSpinEvent() const;
    const DestroyEventBase* GetDestroyEvent() const;

    // The per-spin reset, before the reels roll.
    void Before_Spin_Setting();
    // One more spin on the grid, clamped to 0..kMaxTurnIndex.
    void AddTurnIndex();

    // This spin's gold: (treasure bonus + SpinGold + PlusGold + EternalPlusGold) x Multiple x the
    // treasure multiplier, in float and in that order, truncated toward zero. Clears PlusGold, so
    // a second read in the same spin no longer contains the one-spin bonus. Sums and results
    // beyond the 32-bit range saturate instead of wrapping round to a negative amount.
    int32_t GetGold(const StageGameData& run);

    // Whether the item lists show this instance and other as one group: the same item, and no
    // counter that the item's spin effect shows differs (always one group while a treasure
    // switches the item's spin effect off).
    bool GetSameFlag(const StageItemData& other, const StageGameData& run) const;

    template <typename Self, typename Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("item", self.item, MemberKind::Field);
        visit("GetGoldFlag", self.GetGoldFlag, MemberKind::Field);
        visit("TurnIndex", self.TurnIndex, MemberKind::Field);
        visit("Multiple", self.Multiple, MemberKind::Field);
        visit("PlusGold", self.PlusGold, MemberKind::Field);
        visit("EternalPlusGold", self.EternalPlusGold, MemberKind::Field);
        visit("Stack", self.Stack, MemberKind::Field);
    }
};
