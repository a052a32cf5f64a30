#include "engine/media/Audio.h"

namespace engine {

Audio::Audio(bool enabled) : device_(enabled), effects_(device_), music_(device_) {}

const SoundClip& Audio::AddClip(std::string name, std::span<const float> samples) {
    auto clip = std::make_unique<SoundClip>(samples, device_.SampleRate(), device_.IsOpen());
    if (const auto it = clips_.find(name); it != clips_.end() && music_.Current() == it->second.get())
        music_.Stop();
    auto& slot = clips_[std::move(name)];
    slot = std::move(clip);
    return *slot;
}

const SoundClip* Audio::Clip(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

}  // namespace engine
