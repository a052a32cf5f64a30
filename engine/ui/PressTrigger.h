#pragma once
// A transparent area that reports the raw press: down, every frame it is held, and up. For things
// that react to holding (charge, long press) rather than to a click.

#include "engine/ui/Node.h"

#include <functional>

namespace engine {

class PressTrigger : public Node {
public:
    explicit PressTrigger(std::string name = {});

    std::function<void(const PointerEvent&)> onDown;
    std::function<void(const PointerEvent&)> onHold;  // each frame while held, heldSeconds rising
    std::function<void(const PointerEvent&)> onUp;    // also when the press turns into a drag

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerHold(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerCancel() override;

private:
    bool held_ = false;
    PointerEvent last_;
};

}  // namespace engine
