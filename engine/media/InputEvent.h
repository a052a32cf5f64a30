#pragma once
// What the platform tells the game, already reduced to one pointer (mouse or first finger), the
// back key (Escape on the desktop, the back button on a phone) and the confirm key (Space or Enter
// on the desktop: the screen's main action). Positions are output pixels.

#include "engine/media/Geometry.h"

namespace engine {

enum class InputEventType { PointerDown, PointerMove, PointerUp, Back, Confirm, Quit };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;
};

}  // namespace engine
