#pragma once
// The managers that live for the whole process and survive every scene change: the sound
// manager on the engine's mixer, the effect manager with the game's painted effects, and the
// rewarded advertisements (AdsManager, with the house ad card when the house ads serve them).
// They sit under the persistent layer, so the effects and the ad card draw over every scene.

#include "engine/ui/Application.h"
#include "engine/ui/Node.h"
#include "online/AdsManager.h"
#include "online/AdsSettings.h"
#include "presentation/EffectManager.h"
#include "presentation/EngineSoundBackend.h"
#include "presentation/HouseAdCard.h"
#include "presentation/SoundManager.h"

#include <memory>

class GameServices : public engine::Node {
public:
    // Adds the services to the persistent layer of `app`; the profile is the process-wide one.
    static GameServices& Install(engine::Application& app, const AdsSettings& ads = {});

    GameServices(engine::Application& app, const AdsSettings& ads);

    SoundManager& Sound() { return *sound_; }
    EffectManager& Effects() { return *effects_; }
    AdsManager& Ads() { return *ads_; }
    HouseAdCard& AdCard() { return *adCard_; }

protected:
    // The advertisements' per-frame step: an earned reward is handed over here.
    void Update(float dt) override;

private:
    // The sound players under the manager keep a reference to it; none uses it as it goes.
    EngineSoundBackend backend_;
    SoundManager* sound_ = nullptr;
    EffectManager* effects_ = nullptr;
    HouseAdCard* adCard_ = nullptr;
    std::unique_ptr<AdsManager> ads_;  // after the card it shows ads on
};
