#pragma once
// A pointer event as a node receives it. Positions are output pixels (y down).

#include "engine/media/Geometry.h"

namespace engine {

struct PointerEvent {
    Vec2 screen;               // where the pointer is now
    Vec2 pressedAt;            // where it went down
    Vec2 delta;                // moved since the previous event (drags)
    float heldSeconds = 0.0f;  // since it went down
};

}  // namespace engine
