#pragma once
// What the platform tells the game, already reduced to one pointer (mouse or first finger) and
// the back key (Escape on the desktop, the back button on a phone). Positions are output pixels.

#include "engine/media/Geometry.h"

namespace engine {

enum class InputEventType { PointerDown, PointerMove, PointerUp, Back, Quit };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;
};

}  // namespace engine
