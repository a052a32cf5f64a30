/*
 * Encodes float samples as a WAV image in memory and has the mixer decode it into a chunk the clip
 * owns. The length is computed first, so it is known even when nothing is loaded.
 */
#include "engine/media/SoundClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {
namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // WAV numbers are little-endian, so the lowest byte goes first.
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// A 16-bit mono WAV image: the mixer converts it to whatever the device plays.
std::vector<uint8_t> EncodeWav(std::span<const float> samples, int sampleRate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> wav;
    wav.reserve(44 + dataBytes);
    PutTag(wav, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the data.
    PutU32(wav, 36 + dataBytes);
    PutTag(wav, "WAVE");
    PutTag(wav, "fmt ");
    PutU32(wav, 16);
    PutU16(wav, 1);  // PCM
    PutU16(wav, 1);  // mono
    PutU32(wav, uint32_t(sampleRate));
    PutU32(wav, uint32_t(sampleRate * 2));
    PutU16(wav, 2);
    PutU16(wav, 16);
    PutTag(wav, "data");
    PutU32(wav, dataBytes);
    for (const float s : samples) {
        // Clamping first makes an overshoot saturate instead of wrapping: 1.5 becomes 32767.
        const auto v = int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutU16(wav, uint16_t(v));
    }
    return wav;
}

}  // namespace

SoundClip::SoundClip(std::span<const float> samples, int sampleRate, bool loadIntoMixer)
    : seconds_(sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0) {
    if (!loadIntoMixer || samples.empty()) return;
    const std::vector<uint8_t> wav = EncodeWav(samples, sampleRate);
    // The stream only points into the local buffer, which must live until loading returns; the
    // final 1 has the mixer close the stream.
    chunk_.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1));
}

}  // namespace engine
