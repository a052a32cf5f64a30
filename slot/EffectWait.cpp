/*
 * Both overloads keep the longest duration the player reports, so effects started together are
 * waited for as one.
 */
#include "slot/EffectWait.h"

#include <algorithm>

#include "slot/SlotViews.h"

void EffectWait::Play(Effect kind, const Slot& at) {
    if (kind == Effect::None) return;
    longest_ = std::max(longest_, player_->Play(kind, at));
}

void EffectWait::Play(Effect kind, const TreasureSlot& at) {
    if (kind == Effect::None) return;
    longest_ = std::max(longest_, player_->Play(kind, at));
}
