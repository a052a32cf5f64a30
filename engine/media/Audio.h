#pragma once
// The game's sound: the device, the clips by name, the sound-effect pool and the music player,
// each player with its own mute.

#include "engine/media/AudioDevice.h"
#include "engine/media/MusicPlayer.h"
#include "engine/media/SoundClip.h"
#include "engine/media/SoundEffects.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Audio {
public:
    explicit Audio(bool enabled);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool IsSilent() const { return !device_.IsOpen(); }
    int SampleRate() const { return device_.SampleRate(); }

    // Keeps mono samples (at SampleRate()) as the clip `name`, replacing one of that name.
    const SoundClip& AddClip(std::string name, std::span<const float> samples);
    const SoundClip* Clip(std::string_view name) const;

    SoundEffects& Effects() { return effects_; }
    MusicPlayer& Music() { return music_; }

private:
    AudioDevice device_;
    SoundEffects effects_;
    MusicPlayer music_;
    std::map<std::string, std::unique_ptr<SoundClip>, std::less<>> clips_;  // freed before the device closes
};

}  // namespace engine
