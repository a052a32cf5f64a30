#pragma once
// The title screen: the game's name, a reel window of item pictures, and the start button that
// opens a run ("MainScene").

#include "engine/ui/Scene.h"

class IntroScene : public engine::Scene {
public:
    static constexpr const char* kName = "IntroScene";

    void Load(engine::Application& app) override;
};
