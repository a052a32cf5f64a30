#pragma once
// A pressable image. A click is a press released over the same button without turning into a
// drag. Under a mouse the button lightens, while pressed it darkens; a button that is not
// interactable is greyed, gets no clicks, and still blocks the pointer like any image.

#include "engine/ui/ClickEvent.h"
#include "engine/ui/Image.h"

namespace engine {

class Button : public Image {
public:
    explicit Button(std::string name = {});

    ClickEvent onClick;

    void SetInteractable(bool interactable);
    bool IsInteractable() const { return interactable_; }
    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }

    bool HandlesPress() const override { return interactable_; }
    void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerCancel() override { pressed_ = false; }
    void OnPointerClick(const PointerEvent&) override;
    void OnPointerEnter() override { hovered_ = true; }
    void OnPointerExit() override { hovered_ = false; }

protected:
    float Shade() const override;
    void OnHidden() override { pressed_ = hovered_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
