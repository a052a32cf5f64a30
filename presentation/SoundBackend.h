#pragma once
// What the sound manager needs from the mixer: sound effects on free channels and one music
// player with a mute. The game plays through engine::Audio (EngineSoundBackend); tests listen
// through a recording backend.

#include "engine/media/SoundClip.h"

#include <string_view>

class SoundBackend {
public:
    virtual ~SoundBackend() = default;

    // Starts the clip once at `volume`; the channel it plays on, or -1 when nothing plays.
    virtual int PlayEffect(const engine::SoundClip& clip, float volume) = 0;
    virtual bool IsEffectPlaying(int channel) const = 0;
    // Replaces the music and starts it from the beginning at `volume`, looping.
    virtual void PlayMusic(const engine::SoundClip& clip, float volume) = 0;
    // Muted music keeps running silently, so unmuting resumes the loop where it is.
    virtual void SetMusicMuted(bool muted) = 0;
    // The sound bank's clip of that name, made now when it has not been made yet; null when the
    // bank has none. The clip lives as long as the bank.
    virtual const engine::SoundClip* FindClip(std::string_view name) = 0;
};
