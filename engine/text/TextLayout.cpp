#include "engine/text/TextLayout.h"

namespace engine {

std::optional<std::string_view> TextLayout::LinkAt(float x, float y) const {
    for (const LinkBox& box : linkBoxes) {
        if (box.box.Contains(x, y)) return links[static_cast<size_t>(box.link)];
    }
    return std::nullopt;
}

}  // namespace engine
