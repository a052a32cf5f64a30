#pragma once
// One item produced during a spin, to be shown flying into the inventory from where it came.

#include "rulecore/Enums.h"
#include "rulecore/Vector.h"

struct UpItemClass {
    Item item = Item::Null;
    Vector2 StartPos;
    bool ShowFlag = true;
    // Where it came from (see UpGoldClass).
    int32_t x = -1;
    int32_t y = -1;
    Treasure treasure = Treasure::Null;
};
