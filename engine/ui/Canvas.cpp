#include "engine/ui/Canvas.h"

namespace engine {

Canvas::Canvas() : Node("Canvas") {
    Rect().sizeDelta = kReferenceSize;
    Fit({int(kReferenceSize.x), int(kReferenceSize.y)});
}

void Canvas::Fit(Vec2i output) {
    letterbox_ = FitLetterbox(output, kReferenceSize);
}

void Canvas::Layout() {
    // Canvas units have y up around the centre; output pixels have y down from the top-left.
    const RectF& v = letterbox_.viewport;
    const float s = letterbox_.scale;
    // The canvas's top-left corner sits exactly on the viewport's; its size may differ from the
    // whole-pixel viewport by a fraction of a pixel at the far edges.
    const Affine2 canvasToScreen{
        s, 0, 0, -s, v.x + kReferenceSize.x * 0.5f * s, v.y + kReferenceSize.y * 0.5f * s};
    Rect() = RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, kReferenceSize);
    LayoutTree(RectF{-kReferenceSize.x * 0.5f, -kReferenceSize.y * 0.5f, kReferenceSize.x, kReferenceSize.y},
               canvasToScreen);
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
    const RectF& v = letterbox_.viewport;
    return {screen.x - v.x, v.y + kReferenceSize.y * letterbox_.scale - screen.y};
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
    const RectF& v = letterbox_.viewport;
    return {world.x + v.x, v.y + kReferenceSize.y * letterbox_.scale - world.y};
}

}  // namespace engine
