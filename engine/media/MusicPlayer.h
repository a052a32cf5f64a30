#pragma once
// The one music player: loops a clip on the mixer's reserved channel. Muting keeps the music
// running silently, so unmuting resumes where the loop is instead of restarting it.

#include "engine/media/AudioDevice.h"
#include "engine/media/SoundClip.h"

namespace engine {

class MusicPlayer {
public:
    explicit MusicPlayer(const AudioDevice& device) : device_(device) {}

    // Starts `clip` from its beginning (replacing what plays), looping unless told otherwise.
    void Play(const SoundClip& clip, bool loop = true);
    void Stop();
    const SoundClip* Current() const { return current_; }
    bool IsPlaying() const;

    void SetVolume(float volume);
    void SetMuted(bool muted);
    bool IsMuted() const { return muted_; }

private:
    void ApplyVolume() const;

    const AudioDevice& device_;
    const SoundClip* current_ = nullptr;
    float volume_ = 0.8f;
    bool muted_ = false;
};

}  // namespace engine
