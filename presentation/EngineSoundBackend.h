/*
 * Forwards sound calls to one engine audio object, sending effects to its effects part and music
 * to its music part.
 */
#pragma once
// The sound manager's backend on the engine's mixer.

#include "engine/media/Audio.h"
#include "presentation/SoundBackend.h"

class EngineSoundBackend final : public SoundBackend {
public:
    // Only a reference is kept, so the audio object must outlive this backend.
    explicit EngineSoundBackend(engine::Audio& audio) : audio_(audio) {}

    int PlayEffect(const engine::SoundClip& clip, float volume) override {
        return audio_.Effects().Play(clip, volume);
    }
    bool IsEffectPlaying(int channel) const override { return audio_.Effects().IsPlaying(channel); }
    void PlayMusic(const engine::SoundClip& clip, float volume) override {
        // Set before Play so the new clip does not start at the previous one's volume.
        audio_.Music().SetVolume(volume);
        audio_.Music().Play(clip);
    }
    void SetMusicMuted(bool muted) override { audio_.Music().SetMuted(muted); }
    const engine::SoundClip* FindClip(std::string_view name) override { return audio_.Clip(name); }

private:
    engine::Audio& audio_;
};
