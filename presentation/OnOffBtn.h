#pragma once
// A button that shows one of two pictures (a tab that is chosen or not).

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

    void Setting(bool _Flag);
    // Replaces the button's click listeners by one that calls `act` with this button.
    void Setting(std::function<void(OnOffBtn&)> act);
};
