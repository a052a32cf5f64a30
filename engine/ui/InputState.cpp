/*
 * Folds input events into flags that other code polls once per frame. BeginFrame has to run before
 * the frame's events go through Apply, or it would wipe what they just set. The held flag, the
 * quit request and both positions are not cleared there, so they carry over from frame to frame.
 */
#include "engine/ui/InputState.h"

namespace engine {

void InputState::BeginFrame() {
    backPressed_ = false;
    confirmPressed_ = false;
    pointerWentDown_ = false;
    pointerWentUp_ = false;
    secondaryPressed_ = false;
    wheel_ = 0.0f;
}

void InputState::Apply(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::Back:
            backPressed_ = true;
            break;
        case InputEventType::Confirm:
            confirmPressed_ = true;
            break;
        case InputEventType::Quit:
            quitRequested_ = true;
            break;
        case InputEventType::PointerDown:
            pointerHeld_ = true;
            pointerWentDown_ = true;
            pointer_ = event.position;
            break;
        case InputEventType::PointerUp:
            pointerHeld_ = false;
            pointerWentUp_ = true;
            pointer_ = event.position;
            break;
        case InputEventType::PointerMove:
            pointer_ = event.position;
            break;
        case InputEventType::SecondaryDown:
            secondaryPressed_ = true;
            secondary_ = event.position;
            break;
        case InputEventType::Wheel:
            // Several wheel events may arrive in one frame: 1 and then -3 read as -2.
            wheel_ += event.wheel;
            break;
    }
}

}  // namespace engine
