#pragma once
// The root of a UI tree: a portrait reference canvas of 1080 x 1920 units, scaled uniformly into
// the output and centred (letterboxed). Authored sizes and positions are canvas units; multiply a
// canvas distance by Scale() to get output pixels.

#include "engine/media/Letterbox.h"
#include "engine/ui/Node.h"

namespace engine {

class Canvas : public Node {
public:
    static constexpr Vec2 kReferenceSize{1080.0f, 1920.0f};

    Canvas();

    // Fits the canvas into an output of this many pixels.
    void Fit(Vec2i output);
    const Letterbox& GetLetterbox() const { return letterbox_; }
    float Scale() const { return letterbox_.scale; }

    // Resolves every shown node of the tree.
    void Layout();

    // World coordinates: output pixels from the canvas's bottom-left corner, y up.
    Vec2 ScreenToWorld(Vec2 screen) const override;
    Vec2 WorldToScreen(Vec2 world) const override;

private:
    Letterbox letterbox_;
};

}  // namespace engine
