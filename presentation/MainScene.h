#pragma once
// The run's screen, empty for now: the machine's 5 x 4 slot frame and a way back to the title.
// The back button and the back key both return to "IntroScene".

#include "engine/ui/Scene.h"

class MainScene : public engine::Scene {
public:
    static constexpr const char* kName = "MainScene";

    void Load(engine::Application& app) override;
    void Update(engine::Application& app, float dt) override;
};
