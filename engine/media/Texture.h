#pragma once
// A picture uploaded to the renderer, shared by every node that shows it (the renderer that made it
// must outlive it). Smoothly filtered pictures carry halved copies (mip levels): the renderer draws
// from the level nearest the size on screen, so shrunken pictures stay clean and cheap.

#include "engine/media/Geometry.h"
#include "engine/media/SdlHandles.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class TextureFilter { Nearest, Linear };

class Texture {
public:
    struct Level {
        TexturePtr texture;
        Vec2i size;
    };

    explicit Texture(std::vector<Level> levels);

    // Unique for the life of the process: a frame's digest names pictures by it, where an address
    // could be reused by a new picture with other pixels.
    std::uint64_t Id() const { return id_; }

    SDL_Texture* Raw(int level = 0) const { return levels_[level].texture.get(); }
    Vec2i Size() const { return levels_[0].size; }
    int Width() const { return levels_[0].size.x; }
    int Height() const { return levels_[0].size.y; }
    RectI Bounds() const { return {0, 0, Width(), Height()}; }
    int LevelCount() const { return int(levels_.size()); }
    Vec2i LevelSize(int level) const { return levels_[level].size; }

    // Opaque pictures drawn without tint alpha can skip blending: a plain copy is much cheaper.
    void SetBlended(bool blended) const;

    // The smallest level that still has at least one texel per pixel when `source` (in level-0
    // texels) is drawn `drawn` pixels large.
    int LevelFor(const RectI& source, Vec2 drawn) const;
    // `source` (level-0 texels) in the texels of `level`.
    RectI SourceAt(const RectI& source, int level) const;

private:
    std::vector<Level> levels_;
    std::uint64_t id_;
};

}  // namespace engine
