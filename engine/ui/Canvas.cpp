#include "engine/ui/Canvas.h"

namespace engine {

Canvas::Canvas() : Node("Canvas") {
    Rect().sizeDelta = kReferenceSize;
    Fit({int(kReferenceSize.x), int(kReferenceSize.y)});
}

void Canvas::Fit(Vec2i output) { letterbox_ = FitLetterbox(output, kReferenceSize); }

void Canvas::Layout() {
    // Canvas units have y up around the centre; output pixels have y down from the top-left.
    const RectF& v = letterbox_.viewport;
    const float s = letterbox_.scale;
    const Affine2 canvasToScreen{s, 0, 0, -s, v.x + v.w * 0.5f, v.y + v.h * 0.5f};
    Rect() = RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, kReferenceSize);
    LayoutTree(RectF{-kReferenceSize.x * 0.5f, -kReferenceSize.y * 0.5f, kReferenceSize.x, kReferenceSize.y},
               canvasToScreen);
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
    const RectF& v = letterbox_.viewport;
    return {screen.x - v.x, v.y + v.h - screen.y};
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
    const RectF& v = letterbox_.viewport;
    return {world.x + v.x, v.y + v.h - world.y};
}

}  // namespace engine
