#include "engine/text/TextLayout.h"

namespace engine {

namespace {

// Half-open, so a point on the edge between two boxes belongs to one of them only.
bool Inside(const RectF& box, float x, float y) {
    return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
}

}  // namespace

std::optional<std::string_view> TextLayout::LinkAt(float x, float y) const {
    for (const LinkBox& box : linkBoxes) {
        if (Inside(box.box, x, y)) return links[static_cast<size_t>(box.link)];
    }
    return std::nullopt;
}

}  // namespace engine
