/*
 * Turns a requested sound into a clip and volume, then hands effects to pooled players and music
 * straight to the backend. The instance that claimed the process also listens for ChangeBGM to
 * reapply the music mute; on any other, both play calls return at once.
 */
#include "presentation/SoundManager.h"

#include "engine/core/Log.h"

namespace {

SoundManager*& ClaimedInstance() {
    static SoundManager* instance = nullptr;
    return instance;
}

}  // namespace

SoundManager::SoundManager(SoundBackend& backend, const PlayerData& profile, std::map<SFX, SoundData> sfx,
                           std::map<BGM, SoundData> bgm, std::string name)
    : Node(std::move(name)),
      SFXAudios(std::move(sfx)),
      BGMAudios(std::move(bgm)),
      backend_(backend),
      profile_(profile) {
    if (ClaimedInstance()) return;  // the process already has its manager
    ClaimedInstance() = this;
    changeListener_ = ChangeBGM().AddListener([this] { ApplyMusicMute(); });
}

SoundManager::~SoundManager() {
    // An inert manager never added a listener and must not clear the claim of the live one.
    if (ClaimedInstance() != this) return;
    ChangeBGM().RemoveListener(changeListener_);
    ClaimedInstance() = nullptr;
}

// Uses the clip in the map, or asks the backend by the enum's name and stores what it finds. A
// value missing from the map gets volume 1; a failed lookup stores nothing, so the next play asks
// again. The returned pointer stays valid when other sounds are added, because std::map does not
// move its entries.
template <typename E>
const SoundData* SoundManager::Resolve(std::map<E, SoundData>& sounds, E value) {
    auto it = sounds.find(value);
    if (it != sounds.end() && it->second.Audio) return &it->second;
    const engine::SoundClip* clip = backend_.FindClip(EnumName(value));
    if (!clip) return nullptr;
    if (it == sounds.end()) it = sounds.emplace(value, SoundData{}).first;
    it->second.Audio = clip;  // an authored volume stays
    return &it->second;
}

SoundManager* SoundManager::Instance() {
    return ClaimedInstance();
}

Notice& SoundManager::ChangeBGM() {
    static Notice notice;
    return notice;
}

SoundSFXObjectPool& SoundManager::SFXObjectPool() {
    if (!sfxPool_) {
        sfxPool_ = std::make_unique<SoundSFXObjectPool>(*this, [this](engine::Node& home) -> SoundSFXObj& {
            return home.AddChild<SoundSFXObj>(backend_);
        });
    }
    return *sfxPool_;
}

void SoundManager::PlaySFX(SFX sfx, float SoundMultiple) {
    // The mute is read only as an effect starts, so setting it does not stop one already playing
    // here.
    if (IsInert() || profile_.SFXMuteFlag) return;
    const SoundData* sound = Resolve(SFXAudios, sfx);
    if (!sound) {
        engine::LogWarning("No clip for sound effect " + std::string(EnumName(sfx)));
        return;
    }
    SoundSFXObj& player = SFXObjectPool().GetObj();
    player.Source.clip = sound->Audio;
    // The per-call factor scales the stored volume: 0.5 played with 0.8 gives 0.4.
    player.Source.volume = sound->volume * SoundMultiple;
    player.Source.loop = false;
    player.Play();
}

void SoundManager::PlayBGM(BGM bgm) {
    if (IsInert()) return;
    const SoundData* sound = Resolve(BGMAudios, bgm);
    if (!sound) {
        engine::LogWarning("No clip for music " + std::string(EnumName(bgm)));
        return;
    }
    // Muted before it starts, so a muted player never hears the first instant of the loop.
    ApplyMusicMute();
    backend_.PlayMusic(*sound->Audio, sound->volume);
}

void SoundManager::ApplyMusicMute() {
    backend_.SetMusicMuted(profile_.BGMMuteFlag);
}
