/*
 * Passes presses on to optional callbacks; held_ lets onUp fire once per press, and last_ is kept
 * because a cancel brings no event of its own.
 */
#include "engine/ui/PressTrigger.h"

namespace engine {

PressTrigger::PressTrigger(std::string name) : Node(std::move(name)) {
    SetRaycastTarget(true);
}

void PressTrigger::OnPointerDown(const PointerEvent& e) {
    held_ = true;
    last_ = e;
    if (onDown) onDown(e);
}

void PressTrigger::OnPointerHold(const PointerEvent& e) {
    last_ = e;
    if (held_ && onHold) onHold(e);
}

void PressTrigger::OnPointerUp(const PointerEvent& e) {
    if (!held_) return;
    held_ = false;
    if (onUp) onUp(e);
}

void PressTrigger::OnPointerCancel() {
    OnPointerUp(last_);
}

}  // namespace engine
