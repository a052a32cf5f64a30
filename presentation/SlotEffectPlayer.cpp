/*
 * Finds the view of a slot or treasure cell and plays the effect there; None, an unset lookup or a
 * null view gives length 0.
 */
#include "presentation/SlotEffectPlayer.h"

float SlotEffectPlayer::Play(Effect kind, const Slot& at) {
    if (kind == Effect::None || !viewOf_) return 0.0f;
    engine::Node* view = viewOf_(at);
    return view ? effects_.Play(kind, *view) : 0.0f;
}

float SlotEffectPlayer::Play(Effect kind, const TreasureSlot& at) {
    if (kind == Effect::None || !cellViewOf_) return 0.0f;
    engine::Node* view = cellViewOf_(at);
    return view ? effects_.Play(kind, *view) : 0.0f;
}
