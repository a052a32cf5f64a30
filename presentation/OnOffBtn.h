#pragma once
// A button that shows one of two pictures (a tab that is chosen or not). A picture is a sprite
// and a tint: a drawn button (no sprite) tells its two states by the tint alone.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"

#include <functional>
#include <string>

class OnOffBtn : public engine::Node {
public:
    explicit OnOffBtn(std::string name = "OnOffBtn");

    engine::Button* btn = nullptr;
    engine::Image* image = nullptr;  // the button's own picture unless pointed elsewhere
    std::string On;                  // sprite names
    std::string Off;
    engine::Color OnTint = engine::Color::White();  // white keeps a sprite as it is drawn
    engine::Color OffTint = engine::Color::White();

    void Setting(bool _Flag);
    // Replaces the button's click listeners by one that calls `act` with this button.
    void Setting(std::function<void(OnOffBtn&)> act);
};
