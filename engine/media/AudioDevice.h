#pragma once
// The sound card, if there is one. CI machines, SDL_AUDIODRIVER=dummy setups without output and a
// failed open all give a silent device: everything still works, nothing is heard, nothing fails.

namespace engine {

class AudioDevice {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 16;    // mixer channels: 0 is the music, the rest sound effects
    static constexpr int kEffectGroup = 1;  // the mixer group of the sound-effect channels

    // `enabled` false never touches the audio system (tools, benchmarks).
    explicit AudioDevice(bool enabled);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsOpen() const { return open_; }
    int SampleRate() const { return kSampleRate; }

private:
    bool subsystem_ = false;
    bool open_ = false;
};

}  // namespace engine
