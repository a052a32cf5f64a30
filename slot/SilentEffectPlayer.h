#pragma once
// An effect player without a screen: it remembers what was played where and reports the
// durations it was given (0 unless told otherwise), so every wait of an effect lasts one frame.

#include <cstdint>
#include <map>
#include <vector>

#include "slot/SlotViews.h"

class SilentEffectPlayer final : public IEffectPlayer {
public:
    struct Played {
        Effect kind;
        int32_t x;  // the slot's recorded grid coordinate; -1 on the treasure row
        int32_t y;
        const TreasureSlot* cell = nullptr;  // the treasure row's cell it played on
    };

    float Play(Effect kind, const Slot& at) override;
    float Play(Effect kind, const TreasureSlot& at) override;

    // Tests that check the pacing give effects a length.
    void SetDuration(Effect kind, float seconds) { durations_[kind] = seconds; }
    void SetRecording(bool on) { recording_ = on; }

    const std::vector<Played>& played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    float Duration(Effect kind) const;

    std::map<Effect, float> durations_;
    std::vector<Played> played_;
    bool recording_ = true;
};
