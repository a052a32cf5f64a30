#pragma once
// Every Turn spins on the grid the item brings AddItems into the run (all of them, or with
// RandomFlag one drawn by rarity), each on a random empty slot of the grid.
//
// AddOne is the way every item-adding effect adds an item, so they all treat a full grid and the
// token identifiers alike.

#include <cstdint>
#include <vector>

#include "rulecore/SpinEventBase.h"

class EffectWait;

class SpinEvent_AddItem final : public SpinEventBase {
public:
    int32_t Turn = 0;
    Effect SelfEffect = Effect::None;
    std::vector<Item> AddItems;
    Effect TargetEffect = Effect::None;
    bool RandomFlag = false;

    std::string_view ClassName() const override { return "SpinEvent_AddItem"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::AddItem; }
    // With Turn 0 the item adds in every spin, so its turn count means nothing to the player.
    bool GetShowTurnFlag() const override { return Turn > 0; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;

    // Adds the item to the run on a random empty slot of the grid, plays `selfEffect` on the
    // acting slot and `landEffect` where the item landed. When it found no slot (a full grid, or a
    // token, which only raises its counter) it is noted on the acting slot instead, from where the
    // gold collection shows it flying into the inventory. Returns where it landed.
    static Slot* AddOne(const SpinEventCall& call, Item item, Effect selfEffect, Effect landEffect,
                        EffectWait& wait);
};
