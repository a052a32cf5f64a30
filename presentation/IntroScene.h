#pragma once
// The title screen: the game's name, a reel window of item pictures, and the start button that
// opens a run ("MainScene").
//
// Until the job and difficulty selection exists, the start button begins a new run of the job
// picked last (the run state's LastJob) on Easy: the game scene then gives the start content,
// the opening story and the tax popup's greeting.

#include "engine/ui/Scene.h"

class IntroScene : public engine::Scene {
public:
    static constexpr const char* kName = "IntroScene";

    void Load(engine::Application& app) override;

    // What the first intro of a process does before anything else: reports the game's start and
    // starts the rewarded ads. Later intros (back from a run) skip it.
    static void FirstStart();
    // Whether FirstStart has run in this process (tests put it back).
    static bool Initial;

    // The run state set up for a new run of LastJob on Easy (the game scene starts it).
    static void StartNewRun();
};
