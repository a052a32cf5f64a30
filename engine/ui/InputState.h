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

    void BeginFrame();
    void Apply(const InputEvent& event);

private:
    bool backPressed_ = false;
    bool confirmPressed_ = false;
    bool quitRequested_ = false;
    bool pointerHeld_ = false;
    bool pointerWentDown_ = false;
    bool pointerWentUp_ = false;
    Vec2 pointer_;
};

}  // namespace engine
