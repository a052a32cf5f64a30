#include "presentation/ShakeEffect.h"

#include "run/MathSystem.h"

#include <map>

namespace {

// Targets being shaken now, with the place they started from. Two shakes of one target overlap
// when two effects pick the same slot in one step: the second must not take the first one's
// displaced position for home, or the slot would be left off its place for good.
struct Shaking {
    engine::Vec2 origin;
    int shakes = 0;
};
std::map<const engine::Node*, Shaking>& ShakingTargets() {
    static std::map<const engine::Node*, Shaking> targets;
    return targets;
}

// One shake's hold on its target: the last hold to go puts the target back where it started,
// also when the shake is stopped half-way (its task's owner went away).
class ShakeHold {
public:
    explicit ShakeHold(std::weak_ptr<engine::Node> target) : target_(std::move(target)) {
        const std::shared_ptr<engine::Node> node = target_.lock();
        if (!node) return;
        key_ = node.get();
        Shaking& entry = ShakingTargets()[key_];
        if (entry.shakes++ == 0) entry.origin = node->Rect().anchoredPosition;
        origin_ = entry.origin;
    }
    ~ShakeHold() {
        if (!key_) return;
        const auto it = ShakingTargets().find(key_);
        if (it == ShakingTargets().end() || --it->second.shakes > 0) return;
        ShakingTargets().erase(it);
        if (const std::shared_ptr<engine::Node> target = target_.lock())
            target->Rect().anchoredPosition = origin_;
    }
    ShakeHold(const ShakeHold&) = delete;
    ShakeHold& operator=(const ShakeHold&) = delete;

    bool Holds() const { return key_ != nullptr; }
    engine::Vec2 Origin() const { return origin_; }

private:
    std::weak_ptr<engine::Node> target_;
    const engine::Node* key_ = nullptr;
    engine::Vec2 origin_;
};

}  // namespace

ShakeEffect::ShakeEffect(RandomSource& random, std::function<engine::Vec2()> canvasScale)
    : EffectBase("ShakeEffect"), random_(random), canvasScale_(std::move(canvasScale)) {}

void ShakeEffect::Place(engine::Node& target, engine::Vec2 origin, engine::Vec2 worldOffset) {
    // The offset is in output pixels, y up; the position is in the parent's units. Through the
    // parent's transform (y down on screen) the shake looks the same under any scaled parent.
    engine::Vec2 local = worldOffset;
    if (const engine::Node* parent = target.Parent()) {
        if (const auto toLocal = parent->ToScreen().Inverse())
            local = toLocal->ApplyVector({worldOffset.x, -worldOffset.y});
    }
    target.Rect().anchoredPosition = origin + local;
}

engine::Task ShakeEffect::Effect_Event(std::weak_ptr<engine::Node> _Obj) {
    {
        // Held weakly: a target removed while it shakes is simply no longer moved.
        const ShakeHold hold(_Obj);
        const engine::Vec2 scale = canvasScale_ ? canvasScale_() : engine::Vec2{1.0f, 1.0f};
        float progress = 0.0f;
        while (hold.Holds() && progress < 1.0f) {
            const float step = co_await engine::NextFixedStep();
            progress += step / ShakeTime;
            const std::shared_ptr<engine::Node> target = _Obj.lock();
            if (!target) continue;
            const Vector3 direction = random_.OnUnitSphere();
            const float x = MathSystem::GetMaxAbsValue(direction.x, kLeastShare);
            const float y = MathSystem::GetMaxAbsValue(direction.y, kLeastShare);
            Place(*target, hold.Origin(), {x * scale.x * ShakeValue, y * scale.y * ShakeValue});
        }
    }  // the hold puts the target back before the shake returns to its pool
    BackTrans();
}
