#pragma once
// The one rule by which a label's text shrinks to fit its box, whichever painter draws it (rich or
// plain): at the asked size when that fits, or when shrinking is off (a minimum of 0, or not below
// the size); otherwise at the largest whole pixel size below it that fits, down to the minimum,
// which is used when nothing fits. Glyphs are rendered at whole pixels, hence the whole sizes; a
// smaller size never takes more room, so a binary search finds the size in a few layouts.

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Whether a laid-out text of `width` x `height` lies inside a box of `boxWidth` x `boxHeight`
// (pixels): it must not be taller than a box with a height, nor, when it does not wrap, wider than
// a box with a width.
inline bool FitsBox(float width, float height, float boxWidth, float boxHeight, bool wrap) {
    constexpr float kSlack = 0.01f;  // rounding of the line heights
    if (boxHeight > 0.0f && height > boxHeight + kSlack) return false;
    if (!wrap && boxWidth > 0.0f && width > boxWidth + kSlack) return false;
    return true;
}

// Sizes are pixels. `layoutAt(size)` lays the text out at one size; `fits(layout)` tells whether
// that layout lies inside the box.
template <typename LayoutAt, typename Fits>
auto ShrinkToFit(float fontSize, float minFontSize, LayoutAt&& layoutAt, Fits&& fits) {
    auto full = layoutAt(fontSize);
    const bool canShrink = minFontSize > 0.0f && minFontSize < fontSize;
    if (!canShrink || fits(full)) return full;

    std::vector<float> sizes;  // largest first
    for (float size = std::ceil(fontSize) - 1.0f; size > minFontSize; size -= 1.0f) sizes.push_back(size);
    sizes.push_back(minFontSize);

    // Invariant: every size before `low` was too big; `best` is the fitting layout at `high`.
    size_t low = 0;
    size_t high = sizes.size() - 1;
    auto best = layoutAt(sizes[high]);
    if (!fits(best)) return best;  // even the minimum is too big: it is as small as allowed
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        auto candidate = layoutAt(sizes[mid]);
        if (fits(candidate)) {
            best = std::move(candidate);
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return best;
}

}  // namespace engine
