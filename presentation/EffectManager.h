#pragma once
// Plays the named visual effects on slots: one pool per Effect kind, frame animations for most
// kinds and a shake for Effect::Shake. One per process: the first one made claims the instance
// and survives scene changes (it lives under the persistent layer, so its animations are drawn
// over the scene); a later one destroys itself (it is gone at the end of the frame) and stays
// inert until then.
//
//     // inside a task: wait for the effect to end
//     co_await EffectManager::Instance()->EffectFunc(Effect::Blade, slotView.Weak());
//     // from a rule's show-and-wait step: start it, get its length at once
//     float seconds = EffectManager::Instance()->Play(Effect::Blade, slotView);

#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/core/TaskOwner.h"
#include "engine/media/Renderer.h"
#include "engine/media/SpriteLibrary.h"
#include "engine/ui/Node.h"
#include "presentation/EffectBase.h"
#include "rulecore/Enums.h"
#include "rulecore/RandomSource.h"
#include "rulecore/SeededRandom.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class EffectManager : public engine::Node {
public:
    // Size of a frame animation on screen, in canvas units (a little larger than a slot).
    static constexpr engine::Vec2 kEffectSize{240.0f, 240.0f};

    // Effects run as tasks on `scheduler`. `canvasScale` gives the main canvas's scale for the
    // shake (UIManager::GetCanvasMultiple_ByBaseSize); empty means (1, 1).
    EffectManager(engine::Scheduler& scheduler, std::function<engine::Vec2()> canvasScale = {},
                  std::string name = "EffectManager");
    ~EffectManager() override;

    static EffectManager* Instance();
    bool IsInert() const { return Instance() != this; }

    // The authored pools, by kind. The manager must be in a tree before pools are added.
    std::map<Effect, std::unique_ptr<EffectObjectPool>> Effects;

    void AddFrameEffect(Effect kind, std::vector<std::string> frames, float changeSecond = 0.1f,
                        engine::Vec2 size = kEffectSize);
    void AddShakeEffect(Effect kind = Effect::Shake);
    // Paints the game's own look of every frame-animated kind (EffectArt), registers the frames as
    // sprites "effect/<Kind>/<n>" and adds their pools and the shake's.
    void AddGameEffects(engine::SpriteLibrary& sprites, engine::Renderer& renderer);

    // Plays `_effect` on `_obj` and ends when the effect has ended. `_EffectTime`, when given, is
    // told the effect's duration before it starts. Effect::None ends at once; a kind without a pool
    // logs a warning and ends at once; neither reports a duration.
    engine::Task EffectFunc(Effect _effect, std::weak_ptr<engine::Node> _obj,
                            std::function<void(float)> _EffectTime = {});
    // Starts EffectFunc as a task of this manager and returns the duration it reported (0 when
    // nothing plays).
    float Play(Effect kind, engine::Node& target);

    // Where the shakes draw their directions; tests script it. Not the rules' random source: how
    // many directions a shake draws depends on the frame rate, which must not move a seeded run.
    void SetShakeRandom(RandomSource& random) { shakeRandom_ = &random; }

    engine::TaskOwner& Tasks() { return tasks_; }

private:
    engine::Node& PoolHome(Effect kind);

    engine::Scheduler& scheduler_;
    std::function<engine::Vec2()> canvasScale_;
    SeededRandom ownRandom_;
    RandomSource* shakeRandom_;
    engine::TaskOwner tasks_;  // after the pools' users: its tasks stop first
};
