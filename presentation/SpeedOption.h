#pragma once
// The play-speed row of both option popups: "게임 속도" and three choices, 1x, 2x and 4x, the
// chosen one in gold. Choosing saves the game's settings file at once (GameSettings); the run
// screen reads the speed every frame, so a choice made during a run applies as the popup closes.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <array>
#include <string>

class SpeedOption : public engine::Image {
public:
    static constexpr const char* kCaption = "게임 속도";

    explicit SpeedOption(std::string name = "SpeedOption");

    // Shows the speed the settings hold now.
    void Refresh();
    void Choose(int speed);

    // The button of 1x, 2x or 4x (index 0, 1, 2).
    engine::Button& Choice(size_t index) { return *choices_[index]; }

private:
    std::array<engine::Button*, 3> choices_{};
};
