#pragma once
// What the platform tells the game, already reduced to one pointer (mouse or first finger), the
// back key (Escape on the desktop, the back button on a phone) and the confirm key (Space or Enter
// on the desktop: the screen's main action). Positions are output pixels.
//
// Two desktop extras with no phone counterpart: the secondary press (the right mouse button, at
// `position`) and the wheel (`wheel` notches at the pointer's `position`, positive away from the
// player, as SDL reports it).

#include "engine/media/Geometry.h"

namespace engine {

enum class InputEventType { PointerDown, PointerMove, PointerUp, Back, Confirm, Quit, SecondaryDown, Wheel };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;
    float wheel = 0.0f;  // Wheel only
};

}  // namespace engine
