#include "engine/ui/Button.h"

namespace engine {
namespace {

constexpr float kPressedShade = 0.78f;
constexpr float kDisabledShade = 0.55f;

}  // namespace

Button::Button(std::string name) : Image(std::move(name)) {}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) pressed_ = false;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable_) onClick.Invoke();
}

Color Button::EffectiveColor() const {
    const Color base = GetColor();
    if (!interactable_) return base.Shaded(kDisabledShade);
    return pressed_ ? base.Shaded(kPressedShade) : base;
}

}  // namespace engine
