#pragma once
// The pool of mixer channels that play sound effects, with the player's mute. A new sound takes a
// free channel, or the one that has played longest when all are busy.

#include "engine/media/AudioDevice.h"
#include "engine/media/SoundClip.h"

namespace engine {

class SoundEffects {
public:
    explicit SoundEffects(const AudioDevice& device) : device_(device) {}

    // Plays once at `volume` (0..1); returns the channel, or -1 when nothing plays (muted, silent).
    int Play(const SoundClip& clip, float volume = 1.0f);
    bool IsPlaying(int channel) const;
    void StopAll();

    // While muted new sounds are skipped and the ones playing are stopped.
    void SetMuted(bool muted);
    bool IsMuted() const { return muted_; }

private:
    int FreeChannel() const;

    const AudioDevice& device_;
    bool muted_ = false;
};

}  // namespace engine
