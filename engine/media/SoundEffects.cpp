/*
 * Plays one-shot sounds on the mixer channels from 1 up, leaving channel 0 to the music. Play
 * picks a channel, stops whatever it holds, sets its volume and then starts the clip.
 */
#include "engine/media/SoundEffects.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kFirstEffectChannel = 1;

int MixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

int SoundEffects::FreeChannel() const {
    const int free = Mix_GroupAvailable(AudioDevice::kEffectGroup);
    // A negative result means the whole group is busy, so the longest-playing sound gives way.
    if (free >= 0) return free;
    const int oldest = Mix_GroupOldest(AudioDevice::kEffectGroup);
    return oldest >= 0 ? oldest : kFirstEffectChannel;
}

int SoundEffects::Play(const SoundClip& clip, float volume) {
    if (muted_ || !device_.IsOpen() || !clip.Chunk()) return -1;
    const int channel = FreeChannel();
    Mix_HaltChannel(channel);
    // Volume belongs to the channel and would otherwise carry over from its previous sound.
    Mix_Volume(channel, MixerVolume(volume));
    return Mix_PlayChannel(channel, clip.Chunk(), 0);
}

bool SoundEffects::IsPlaying(int channel) const {
    // The lower bound rejects the -1 of a skipped Play, which the mixer would take as "all
    // channels".
    return device_.IsOpen() && channel >= kFirstEffectChannel && Mix_Playing(channel) != 0;
}

void SoundEffects::StopAll() {
    if (!device_.IsOpen()) return;
    for (int ch = kFirstEffectChannel; ch < AudioDevice::kChannels; ++ch) Mix_HaltChannel(ch);
}

void SoundEffects::SetMuted(bool muted) {
    muted_ = muted;
    if (muted_) StopAll();
}

}  // namespace engine
