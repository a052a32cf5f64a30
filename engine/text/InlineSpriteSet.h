#pragma once
// The pictures of "<sprite name=X>": a sprite set maps the names the texts use ("Gold",
// "4_Wood_Box") to pictures the sprite library can load ("emoji:🪙", "pictures/box.png").
// Whoever knows the game's content fills the set; the text engine only looks names up.
//
// A picture is as tall as the text it stands in and keeps its own width-to-height ratio; the box
// metrics a SpriteGlyph can carry are not used by this layout.

#include <string_view>

#include "engine/media/SpriteLibrary.h"
#include "engine/media/SpriteSet.h"
#include "engine/text/GlyphMetrics.h"

namespace engine {

class InlineSpriteSet final : public IInlineSprites {
public:
    InlineSpriteSet(const SpriteSet& names, SpriteLibrary& pictures) : names_(names), pictures_(pictures) {}

    std::optional<float> AspectRatio(std::string_view name) const override;
    // The picture to draw for a name; null for a name the set lacks or a picture that cannot load.
    const Sprite* Picture(std::string_view name) const;

private:
    const SpriteSet& names_;
    SpriteLibrary& pictures_;
};

}  // namespace engine
