#pragma once
// An on/off indicator: two alternative visuals of which one is shown. By default it is a switch
// (a green pill with the knob right for on, a grey one with the knob left for off); a scene may
// point OnObj and OffObj at visuals of its own instead.

#include "engine/ui/Node.h"

#include <string>

class OnOffUI : public engine::Node {
public:
    explicit OnOffUI(std::string name = "OnOff");

    engine::Node* OnObj = nullptr;
    engine::Node* OffObj = nullptr;

    void Setting(bool _Flag);
};
