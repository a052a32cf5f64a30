#pragma once
// Glides back and forth between two positions forever (a bobbing arrow, a floating title).

#include "engine/ui/Node.h"

#include <string>

class MoveLoopObj : public engine::Node {
public:
    explicit MoveLoopObj(std::string name = "MoveLoopObj") : Node(std::move(name)) {}

    engine::Vec2 Start_Pos;  // anchored positions
    engine::Vec2 End_Pos;
    float speed = 1.0f;

protected:
    void OnShown() override;
    void Update(float dt) override;

private:
    void Place();

    bool started_ = false;
    float progress_ = 0.0f;
    bool rising_ = true;
};
