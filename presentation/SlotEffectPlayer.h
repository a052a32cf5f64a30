#pragma once
// The rules' effect player on screen: an effect named on a slot plays on that slot's view through
// the EffectManager, and the rules are told its length. The game scene says which view shows
// which slot (its slot views know; the rules do not).

#include "engine/ui/Node.h"
#include "presentation/EffectManager.h"
#include "slot/SlotViews.h"

#include <functional>

class SlotEffectPlayer final : public IEffectPlayer {
public:
    // The view of a slot, or null when it has none (the effect then plays nothing).
    using ViewOf = std::function<engine::Node*(const Slot& slot)>;
    // The same for the cells of the treasure row.
    using CellViewOf = std::function<engine::Node*(const TreasureSlot& cell)>;

    SlotEffectPlayer(EffectManager& effects, ViewOf viewOf, CellViewOf cellViewOf = {})
        : effects_(effects), viewOf_(std::move(viewOf)), cellViewOf_(std::move(cellViewOf)) {}

    float Play(Effect kind, const Slot& at) override;
    float Play(Effect kind, const TreasureSlot& at) override;

private:
    EffectManager& effects_;
    ViewOf viewOf_;
    CellViewOf cellViewOf_;
};
