#pragma once
// Cycles a picture through frames (a flickering torch, a waving flag), Ani_Time apart.

#include "engine/ui/Image.h"
#include "presentation/FrameCycle.h"

#include <string>
#include <vector>

class AnimationObj : public engine::Node {
public:
    explicit AnimationObj(std::string name = "AnimationObj") : Node(std::move(name)) {}

    std::vector<std::string> Images;  // sprite names
    engine::Image* image = nullptr;
    float Ani_Time = 0.25f;
    bool Loop = true;
    bool IgnoreTime = false;  // true: real time, whatever the game's time scale

    // New frames, shown from the first.
    void Setting(std::vector<std::string> frames);
    std::size_t FrameIndex() const { return cycle_.Index(); }

protected:
    void OnShown() override;
    void Update(float dt) override;

private:
    void Show() const;

    FrameCycle cycle_;
};
