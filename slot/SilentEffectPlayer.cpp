/*
 * Both overloads return the duration set for the effect; the recording switch only decides whether
 * the play is also logged.
 */
#include "slot/SilentEffectPlayer.h"

#include "slot/Slot.h"

float SilentEffectPlayer::Play(Effect kind, const Slot& at) {
    if (recording_) played_.push_back({kind, at.Show_X, at.Show_Y});
    return Duration(kind);
}

float SilentEffectPlayer::Play(Effect kind, const TreasureSlot& at) {
    if (recording_) played_.push_back({kind, -1, -1, &at});
    return Duration(kind);
}

float SilentEffectPlayer::Duration(Effect kind) const {
    // Uses find because operator[] would insert an entry and cannot be called on a const map.
    const auto found = durations_.find(kind);
    return found != durations_.end() ? found->second : 0.0f;
}
