#pragma once
// Shows itself for Live_Time and then hides (a short notice, a "+1" that fades away).

#include "engine/ui/Node.h"

#include <string>

class DisableObj : public engine::Node {
public:
    explicit DisableObj(std::string name = "DisableObj") : Node(std::move(name)) {}

    float Live_Time = 1.0f;

    // Shows it (again) for a full Live_Time.
    void Setting();

protected:
    void OnShown() override { timer_ = 0.0f; }
    void Update(float dt) override;

private:
    float timer_ = 0.0f;
};
