/*
 * Drives one mixer channel and keeps the wanted clip, volume and mute apart from the device.
 * Settings made while the device is closed are therefore kept, and Play applies them before the
 * sound starts.
 */
#include "engine/media/MusicPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMusicChannel = 0;

}  // namespace

void MusicPlayer::Play(const SoundClip& clip, bool loop) {
    // Only the address is kept, so the clip must outlive its use here.
    current_ = &clip;
    if (!device_.IsOpen() || !clip.Chunk()) return;
    Mix_HaltChannel(kMusicChannel);
    ApplyVolume();
    Mix_PlayChannel(kMusicChannel, clip.Chunk(), loop ? -1 : 0);
}

void MusicPlayer::Stop() {
    current_ = nullptr;
    if (device_.IsOpen()) Mix_HaltChannel(kMusicChannel);
}

bool MusicPlayer::IsPlaying() const {
    return device_.IsOpen() && Mix_Playing(kMusicChannel) != 0;
}

void MusicPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void MusicPlayer::SetMuted(bool muted) {
    muted_ = muted;
    ApplyVolume();
}

void MusicPlayer::ApplyVolume() const {
    if (!device_.IsOpen()) return;
    // The default 0.8 gives lround(0.8 * 128) = 102.
    Mix_Volume(kMusicChannel, muted_ ? 0 : int(std::lround(volume_ * MIX_MAX_VOLUME)));
}

}  // namespace engine
