/*
 * Turns anchors, pivot and offsets into a rectangle and a matrix to the parent's units, with two
 * factories that fill in the fields for common cases.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform::Resolved RectTransform::Resolve(const RectF& parent) const {
    const Vec2 lo = parent.Min() + anchorMin * parent.Size();
    const Vec2 hi = parent.Min() + anchorMax * parent.Size();
    const Vec2 span = hi - lo;
    const Vec2 size = span + sizeDelta;
    const Vec2 pivotInParent = lo + span * pivot + anchoredPosition;
    // The pivot lands on (0,0) here, so the scale and rotation below act about it.
    const RectF rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Affine2 toParent =
        Affine2::Translate(pivotInParent) * Affine2::Rotate(rotation) * Affine2::Scale(scale);
    return {rect, toParent};
}

RectTransform RectTransform::Pinned(Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform t;
    t.anchorMin = t.anchorMax = t.pivot = anchor;
    t.anchoredPosition = position;
    t.sizeDelta = size;
    return t;
}

RectTransform RectTransform::Stretched(float left, float bottom, float right, float top) {
    RectTransform t;
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.pivot = {0.5f, 0.5f};
    // With the pivot in the middle the offsets split evenly around the stretched centre.
    t.sizeDelta = {-(left + right), -(bottom + top)};
    // Margins left 10 and right 30 in a parent 200 wide: the width is 200 - 40 = 160 and the
    // centre moves by -10 to 90, so the box spans 10 to 170.
    t.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    return t;
}

}  // namespace engine
