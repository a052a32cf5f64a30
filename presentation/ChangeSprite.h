#pragma once
// A frame animation played over the target: each picture shows for ChangeSecond, then the object
// returns to its pool.

#include "engine/ui/Image.h"
#include "presentation/EffectBase.h"

#include <string>
#include <vector>

class ChangeSprite : public EffectBase {
public:
    static constexpr float kDefaultChangeSecond = 0.1f;

    // `frames` are sprite names; `size` is the picture's size in canvas units.
    ChangeSprite(std::vector<std::string> frames, engine::Vec2 size,
                 float changeSecond = kDefaultChangeSecond);

    engine::Image* image = nullptr;
    std::vector<std::string> Images;
    float ChangeSecond = kDefaultChangeSecond;

    engine::Task Effect_Event(std::weak_ptr<engine::Node> _Obj) override;
    float GetEffectTime() const override { return ChangeSecond * float(Images.size()); }
};
