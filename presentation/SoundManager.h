#pragma once
// The game's music and sound effects, with the player's two mute options. One per process: the
// first one made claims the instance and survives scene changes (it lives under the persistent
// layer); a later one stays inert.
//
//     SoundManager::Instance()->PlayBGM(BGM::Main);
//     SoundManager::Instance()->PlaySFX(SFX::Coin_1, 1.0f);
//     SoundManager::ChangeBGM().Raise();   // the music option changed: mute follows the profile
//
// Sound effects are skipped while the profile's SFXMuteFlag is set; the music player is muted
// whenever BGMMuteFlag is set, from the first music played and again at every ChangeBGM notice.

#include "engine/ui/Node.h"
#include "presentation/Notice.h"
#include "presentation/SoundBackend.h"
#include "presentation/SoundData.h"
#include "presentation/SoundSFXObj.h"
#include "progression/PlayerData.h"
#include "rulecore/Enums.h"

#include <map>
#include <memory>
#include <string>

class SoundManager : public engine::Node {
public:
    // The profile is the process-wide one; it must outlive the manager (loading a save replaces its
    // content, not the object). `sfx` and `bgm` hold the authored sounds; a value without a clip
    // (or missing from the map) takes the backend's clip named after it ("Coin_1", "Main") the
    // first time it is played, so the sound bank makes only the sounds that are heard.
    SoundManager(SoundBackend& backend, const PlayerData& profile, std::map<SFX, SoundData> sfx = {},
                 std::map<BGM, SoundData> bgm = {}, std::string name = "SoundManager");
    ~SoundManager() override;

    static SoundManager* Instance();
    // Raised by the option popups when the music option changes.
    static Notice& ChangeBGM();

    std::map<SFX, SoundData> SFXAudios;
    std::map<BGM, SoundData> BGMAudios;

    void PlaySFX(SFX sfx, float SoundMultiple = 1.0f);
    void PlayBGM(BGM bgm);

    bool IsInert() const { return Instance() != this; }
    // Built on first use: the players are nodes under this one, which needs to be in a tree.
    SoundSFXObjectPool& SFXObjectPool();

private:
    void ApplyMusicMute();
    template <typename E>
    const SoundData* Resolve(std::map<E, SoundData>& sounds, E value);

    SoundBackend& backend_;
    const PlayerData& profile_;
    std::unique_ptr<SoundSFXObjectPool> sfxPool_;
    Notice::Id changeListener_ = 0;
};
