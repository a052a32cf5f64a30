/*
 * Keeps sound clips by name, either built at once from samples or registered with a maker that
 * Clip runs on first request. Both ways of adding go through Forget, so a replaced clip is freed
 * and earlier pointers to it become invalid.
 */
#include "engine/media/Audio.h"

namespace engine {

Audio::Audio(bool enabled) : device_(enabled), effects_(device_), music_(device_) {}

void Audio::Forget(const std::string& name) {
    const auto it = clips_.find(name);
    if (it == clips_.end()) return;
    // The music must not keep playing (or pointing at) a clip that is about to be freed.
    if (it->second.clip && music_.Current() == it->second.clip.get()) music_.Stop();
    clips_.erase(it);
}

const SoundClip& Audio::AddClip(std::string name, std::span<const float> samples) {
    Forget(name);
    Entry& entry = clips_[std::move(name)];
    entry.clip = std::make_unique<SoundClip>(samples, device_.SampleRate(), device_.IsOpen());
    return *entry.clip;
}

void Audio::AddClip(std::string name, ClipMaker make) {
    Forget(name);
    clips_[std::move(name)].make = std::move(make);
}

const SoundClip* Audio::Clip(std::string_view name) {
    const auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    Entry& entry = it->second;
    // The result is stored in the entry, so later calls skip the maker. An entry without a clip
    // always came from the maker overload.
    if (!entry.clip && entry.make) {
        const std::vector<float> samples = entry.make(device_.SampleRate());
        entry.clip = std::make_unique<SoundClip>(samples, device_.SampleRate(), device_.IsOpen());
    }
    return entry.clip.get();
}

}  // namespace engine
