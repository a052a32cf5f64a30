#pragma once
// A sound held in memory, ready for the mixer. The game ships no audio files: clips are made from
// synthesised samples at start-up. Without an audio device a clip keeps only its length.

#include "engine/media/SdlHandles.h"

#include <span>

namespace engine {

class SoundClip {
public:
    SoundClip() = default;
    // Mono samples in [-1, 1]. `loadIntoMixer` is false when there is no device to play on.
    SoundClip(std::span<const float> samples, int sampleRate, bool loadIntoMixer);

    Mix_Chunk* Chunk() const { return chunk_.get(); }
    double Seconds() const { return seconds_; }

private:
    ChunkPtr chunk_;
    double seconds_ = 0.0;
};

}  // namespace engine
