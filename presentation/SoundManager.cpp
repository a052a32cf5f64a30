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
    if (ClaimedInstance() != this) return;
    ChangeBGM().RemoveListener(changeListener_);
    ClaimedInstance() = nullptr;
}

namespace {

template <typename E>
std::map<E, SoundData> ClipsNamedAfter(const engine::Audio& audio) {
    std::map<E, SoundData> clips;
    for (const EnumEntry<E>& entry : EnumEntries<E>()) {
        if (const engine::SoundClip* clip = audio.Clip(entry.name))
            clips[entry.value] = SoundData{clip, 1.0f};
    }
    return clips;
}

}  // namespace

std::map<SFX, SoundData> SoundManager::SFXFrom(const engine::Audio& audio) {
    return ClipsNamedAfter<SFX>(audio);
}

std::map<BGM, SoundData> SoundManager::BGMFrom(const engine::Audio& audio) {
    return ClipsNamedAfter<BGM>(audio);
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
    if (IsInert() || profile_.SFXMuteFlag) return;
    const auto it = SFXAudios.find(sfx);
    if (it == SFXAudios.end() || !it->second.Audio) {
        engine::LogWarning("No clip for sound effect " + std::string(EnumName(sfx)));
        return;
    }
    SoundSFXObj& player = SFXObjectPool().GetObj();
    player.Source.clip = it->second.Audio;
    player.Source.volume = it->second.volume * SoundMultiple;
    player.Source.loop = false;
    player.Play();
}

void SoundManager::PlayBGM(BGM bgm) {
    if (IsInert()) return;
    const auto it = BGMAudios.find(bgm);
    if (it == BGMAudios.end() || !it->second.Audio) {
        engine::LogWarning("No clip for music " + std::string(EnumName(bgm)));
        return;
    }
    // Muted before it starts, so a muted player never hears the first instant of the loop.
    ApplyMusicMute();
    backend_.PlayMusic(*it->second.Audio, it->second.volume);
}

void SoundManager::ApplyMusicMute() {
    backend_.SetMusicMuted(profile_.BGMMuteFlag);
}
