/*
 * Keeps the button's state and turns it into the one brightness factor that Image::Draw applies to
 * its colours.
 */
#include "engine/ui/Button.h"

namespace engine {
namespace {

constexpr float kPressedShade = 0.78f;
constexpr float kDisabledShade = 0.7f;
constexpr float kHoveredShade = 1.12f;

}  // namespace

Button::Button(std::string name) : Image(std::move(name)) {}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // A press cut short by disabling must not still show when the button is enabled again.
    if (!interactable_) pressed_ = false;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable_) onClick.Invoke();
}

float Button::Shade() const {
    // Disabled wins over pressed, and pressed over hovered.
    if (!interactable_) return kDisabledShade;
    if (pressed_) return kPressedShade;
    return hovered_ ? kHoveredShade : 1.0f;
}

}  // namespace engine
