#pragma once
// Turns about the screen's axis at `speed` degrees a second (a spinning halo behind a reward).

#include "engine/ui/Node.h"

#include <string>

class RotationObj : public engine::Node {
public:
    explicit RotationObj(std::string name = "RotationObj") : Node(std::move(name)) {}

    float speed = 10.0f;

protected:
    void OnShown() override { Rect().rotation = 0.0f; }
    void Update(float dt) override;
};
