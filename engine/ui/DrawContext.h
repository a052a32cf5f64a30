#pragma once
// What a node draws with. The tree walk keeps `alpha` (the product of the fade groups above the
// node) and `clip` (output pixels) up to date as it descends.

#include "engine/media/FontLibrary.h"
#include "engine/media/Renderer.h"
#include "engine/media/SpriteLibrary.h"

#include <optional>

namespace engine {

struct DrawContext {
    Renderer& renderer;
    FontLibrary& fonts;
    SpriteLibrary& sprites;
    float canvasScale = 1.0f;  // output pixels per canvas unit
    float alpha = 1.0f;
    std::optional<RectI> clip;
};

}  // namespace engine
