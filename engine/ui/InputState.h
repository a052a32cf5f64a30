#pragma once
// What the player did this frame, for code that asks rather than listens (the back key above all:
// Escape on the desktop, the back button on a phone; and the confirm key, Space or Enter).

#include "engine/media/InputEvent.h"

namespace engine {

class InputState {
public:
    bool BackPressed() const { return backPressed_; }
    bool ConfirmPressed() const { return confirmPressed_; }
    bool QuitRequested() const { return quitRequested_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerWentDown() const { return pointerWentDown_; }
    bool PointerWentUp() const { return pointerWentUp_; }
    Vec2 PointerPosition() const { return pointer_; }
    // The right mouse button went down this frame (where: SecondaryPosition).
    bool SecondaryPressed() const { return secondaryPressed_; }
    Vec2 SecondaryPosition() const { return secondary_; }
    // Wheel notches turned this frame, summed (positive away from the player).
    float WheelDelta() const { return wheel_; }

    void BeginFrame();
    void Apply(const InputEvent& event);

private:
    bool backPressed_ = false;
    bool confirmPressed_ = false;
    bool quitRequested_ = false;
    bool pointerHeld_ = false;
    bool pointerWentDown_ = false;
    bool pointerWentUp_ = false;
    bool secondaryPressed_ = false;
    float wheel_ = 0.0f;
    Vec2 pointer_;
    Vec2 secondary_;
};

}  // namespace engine
