#pragma once
// The managers that live for the whole process and survive every scene change: the sound
// manager on the engine's mixer and the effect manager with the game's painted effects. They sit
// under the persistent layer, so the effects draw over every scene.

#include "engine/ui/Application.h"
#include "engine/ui/Node.h"
#include "presentation/EffectManager.h"
#include "presentation/EngineSoundBackend.h"
#include "presentation/SoundManager.h"

class GameServices : public engine::Node {
public:
    // Adds the services to the persistent layer of `app`; the profile is the process-wide one.
    static GameServices& Install(engine::Application& app);

    explicit GameServices(engine::Application& app);

    SoundManager& Sound() { return *sound_; }
    EffectManager& Effects() { return *effects_; }

private:
    // The sound players under the manager keep a reference to it; none uses it as it goes.
    EngineSoundBackend backend_;
    SoundManager* sound_ = nullptr;
    EffectManager* effects_ = nullptr;
};
