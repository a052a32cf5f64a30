/*
 * Resolves a markup name in two lookups, name to glyph and glyph source to picture, either of
 * which may find nothing.
 */
#include "engine/text/InlineSpriteSet.h"

namespace engine {

std::optional<float> InlineSpriteSet::AspectRatio(std::string_view name) const {
    const Sprite* sprite = Picture(name);
    // An empty region counts as no picture, which also keeps the height below from being zero.
    if (!sprite || sprite->region.w <= 0 || sprite->region.h <= 0) return std::nullopt;
    return static_cast<float>(sprite->region.w) / static_cast<float>(sprite->region.h);
}

const Sprite* InlineSpriteSet::Picture(std::string_view name) const {
    const SpriteGlyph* glyph = names_.Find(name);
    return glyph ? pictures_.Find(glyph->source) : nullptr;
}

}  // namespace engine
