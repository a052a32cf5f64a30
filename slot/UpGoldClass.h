#pragma once
// One amount of a spin's gold on its way to the counter: where it is first shown and whether it
// is shown at all (a treasure on another page of the treasure row pays without a label).

#include <cstdint>

#include "rulecore/Enums.h"
#include "rulecore/Vector.h"

struct UpGoldClass {
    int32_t Gold = 0;
    Vector2 StartPos;
    bool ShowFlag = true;
    // Where the amount came from, for logs and tools: a slot's grid coordinate, or a treasure
    // (then x and y are -1).
    int32_t x = -1;
    int32_t y = -1;
    Treasure treasure = Treasure::Null;
};
