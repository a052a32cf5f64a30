#pragma once
// The game's sound: the device, the clips by name, the sound-effect pool and the music player,
// each player with its own mute.

#include "engine/media/AudioDevice.h"
#include "engine/media/MusicPlayer.h"
#include "engine/media/SoundClip.h"
#include "engine/media/SoundEffects.h"

#include <functional>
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

    // Makes mono samples at a sample rate; synthesised sounds are made when first asked for, so a
    // start-up (or a test) pays only for the sounds it plays.
    using ClipMaker = std::function<std::vector<float>(int sampleRate)>;

    // Keeps mono samples (at SampleRate()) as the clip `name`, replacing one of that name.
    const SoundClip& AddClip(std::string name, std::span<const float> samples);
    // Registers `name` to be made by `make` on first use.
    void AddClip(std::string name, ClipMaker make);
    // The clip, made now if it was registered with a maker; null for an unknown name.
    const SoundClip* Clip(std::string_view name);

    SoundEffects& Effects() { return effects_; }
    MusicPlayer& Music() { return music_; }

private:
    AudioDevice device_;
    SoundEffects effects_;
    MusicPlayer music_;
    struct Entry {
        std::unique_ptr<SoundClip> clip;
        ClipMaker make;
    };
    void Forget(const std::string& name);

    std::map<std::string, Entry, std::less<>> clips_;  // freed before the device closes
};

}  // namespace engine
