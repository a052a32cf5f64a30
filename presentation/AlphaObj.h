#pragma once
// Fades a picture or text back and forth between invisible and its colour, forever (a blinking
// "touch to start", a glowing badge). Each time it is shown it starts invisible and brightening
// (or fully visible and fading, with Reverse).

#include "engine/media/Color.h"
#include "engine/ui/Node.h"

#include <string>

class AlphaObj : public engine::Node {
public:
    explicit AlphaObj(std::string name = "AlphaObj") : Node(std::move(name)) {}

    engine::Node* graphic = nullptr;  // an Image or a Label
    engine::Color color = engine::Color::White();
    float speed = 1.0f;
    bool Reverse = false;
    bool Ignore = false;  // true: real time, whatever the game's time scale

    float Progress() const { return progress_; }

protected:
    void OnShown() override;
    void Update(float dt) override;

private:
    void Apply() const;

    float progress_ = 0.0f;
    bool rising_ = true;
};
