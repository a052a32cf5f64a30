#pragma once
// A picture to draw: a texture and the part of it that is this sprite (sheets hold many).

#include "engine/media/Texture.h"

#include <memory>

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;
    RectI region;

    explicit operator bool() const { return texture != nullptr; }
    Vec2i Size() const { return {region.w, region.h}; }
};

}  // namespace engine
