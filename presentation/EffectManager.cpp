/*
 * Plays visual effects on slots from pools of reusable effect nodes, one pool per kind. Painted
 * frames become textures, then named sprites, and the list of those names goes to each animation a
 * pool builds. EffectFunc finds the pool, reports the duration and awaits the effect; Play runs
 * that same coroutine as a task the manager owns, so destroying the manager stops it.
 */
#include "presentation/EffectManager.h"

#include "engine/core/Log.h"
#include "presentation/ChangeSprite.h"
#include "presentation/EffectArt.h"
#include "presentation/ShakeEffect.h"

namespace {

// Returning the static pointer by reference lets the constructor claim it and the destructor clear
// it through the same accessor.
EffectManager*& ClaimedInstance() {
    static EffectManager* _instance = nullptr;
    return _instance;
}

constexpr uint32_t kShakeSeed = 0x5EED5EEDu;

}  // namespace

EffectManager::EffectManager(engine::Scheduler& scheduler, std::function<engine::Vec2()> canvasScale,
                             std::string name)
    : Node(std::move(name)),
      scheduler_(scheduler),
      canvasScale_(std::move(canvasScale)),
      ownRandom_(kShakeSeed),
      shakeRandom_(&ownRandom_) {
    SetRect(engine::RectTransform::Stretched());
    if (!ClaimedInstance()) {
        ClaimedInstance() = this;
        return;
    }
    // The scene was opened again and brought its own: the first one keeps playing, this one goes
    // at the end of the frame.
    Destroy();
}

EffectManager::~EffectManager() {
    tasks_.StopAll();  // before the pools and their objects go
    // A later, inert manager fails this test, so its end leaves the first one's claim in place.
    if (ClaimedInstance() == this) ClaimedInstance() = nullptr;
}

EffectManager* EffectManager::Instance() {
    return ClaimedInstance();
}

engine::Node& EffectManager::PoolHome(Effect kind) {
    engine::Node& home = AddChild<engine::Node>(std::string(EnumName(kind)));
    home.SetRect(engine::RectTransform::Stretched());
    return home;
}

void EffectManager::AddFrameEffect(Effect kind, std::vector<std::string> frames, float changeSecond,
                                   engine::Vec2 size) {
    Effects[kind] = std::make_unique<EffectObjectPool>(
        PoolHome(kind), [frames = std::move(frames), changeSecond, size](engine::Node& home) -> EffectBase& {
            return home.AddChild<ChangeSprite>(frames, size, changeSecond);
        });
}

void EffectManager::AddShakeEffect(Effect kind) {
    Effects[kind] =
        std::make_unique<EffectObjectPool>(PoolHome(kind), [this](engine::Node& home) -> EffectBase& {
            // The source is read when the pool builds an object, so SetShakeRandom does not reach
            // shakes that are already built.
            return home.AddChild<ShakeEffect>(*shakeRandom_, canvasScale_);
        });
}

void EffectManager::AddGameEffects(engine::SpriteLibrary& sprites, engine::Renderer& renderer) {
    if (IsInert()) return;  // the first manager already has them; painting them again is wasted
    for (const EnumEntry<Effect>& entry : EnumEntries<Effect>()) {
        if (!EffectArt::HasFrames(entry.value)) continue;
        std::vector<std::string> names;
        int index = 0;
        for (const engine::SurfacePtr& frame : EffectArt::PaintFrames(entry.value)) {
            std::string name = "effect/" + std::string(entry.name) + "/" + std::to_string(index++);
            auto texture = renderer.CreateTexture(*frame, engine::TextureFilter::Linear);
            // Add has to run before the push_back, which moves the name away.
            sprites.Add(name, engine::Sprite{texture, texture->Bounds()});
            names.push_back(std::move(name));
        }
        AddFrameEffect(entry.value, std::move(names));
    }
    AddShakeEffect(Effect::Shake);
}

engine::Task EffectManager::EffectFunc(Effect _effect, std::weak_ptr<engine::Node> _obj,
                                       std::function<void(float)> _EffectTime) {
    if (_effect == Effect::None) co_return;
    const auto pool = Effects.find(_effect);
    if (pool == Effects.end()) {
        engine::LogWarning(EnumName(_effect));
        co_return;
    }
    EffectBase& effect = pool->second->GetObj();
    if (_EffectTime) _EffectTime(effect.GetEffectTime());
    co_await effect.Effect_Event(std::move(_obj));
}

float EffectManager::Play(Effect kind, engine::Node& target) {
    float seconds = 0.0f;
    // The callback writes to a local by reference, so it may only run before Play returns.
    // EffectFunc therefore reports ahead of its first co_await; with a suspension placed before
    // the report, Play would return 0 and the callback would later write to a dead variable.
    scheduler_.Start(tasks_,
                     EffectFunc(kind, target.Weak(), [&seconds](float duration) { seconds = duration; }));
    return seconds;
}
