#pragma once
// The glow behind a result: its pictures take the colour of the rarity shown (white for the
// commonest).

#include "engine/ui/Image.h"
#include "rulecore/Enums.h"

#include <string>
#include <vector>

class ResultEffect : public engine::Node {
public:
    explicit ResultEffect(std::string name = "ResultEffect") : Node(std::move(name)) {}

    std::vector<engine::Image*> Images;

    void Setting(ItemRare rare);
};
