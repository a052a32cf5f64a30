#pragma once
// Where a node sits inside its parent, in the terms UI authors know: anchors are fractions of the
// parent's rectangle ((0,0) its bottom-left, (1,1) its top-right), the pivot is the point of the
// node (same fractions of itself) that `anchoredPosition` places relative to the anchors, and
// `sizeDelta` is the size beyond the span between the anchors. Units are canvas units, y points up,
// rotation is in degrees counter-clockwise about the pivot, scale applies about the pivot.

#include "engine/media/Geometry.h"
#include "engine/ui/Affine2.h"

namespace engine {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;

    struct Resolved {
        RectF rect;        // in the node's own units, origin at the pivot
        Affine2 toParent;  // from the node's units to the parent's
    };

    // `parent` is the parent's rectangle in the parent's own units.
    Resolved Resolve(const RectF& parent) const;

    // A fixed-size box whose anchor and pivot are the same point of the parent (e.g. {0.5, 1} for
    // top centre), moved by `position` from it.
    static RectTransform Pinned(Vec2 anchor, Vec2 position, Vec2 size);
    // Stretched over the parent, inset by the given margins.
    static RectTransform Stretched(float left = 0, float bottom = 0, float right = 0, float top = 0);
};

}  // namespace engine
