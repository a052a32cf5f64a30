#pragma once
// Everything drawn goes through here: solid and textured quads in output pixels (y down), a clip
// rectangle, and a few procedural pictures (rounded boxes) cached per pixel size. Window and
// offscreen backends hand it their SDL renderer, so both draw with the same calls.

#include "engine/media/Color.h"
#include "engine/media/Geometry.h"
#include "engine/media/SdlHandles.h"
#include "engine/media/Texture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace engine {

class Renderer {
public:
    explicit Renderer(RendererPtr renderer);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* Raw() const { return renderer_.get(); }
    Vec2i OutputSize() const;

    void Clear(Color color);
    void FillRect(const RectF& pixels, Color color);
    void FillQuad(const Quad& quad, Color color);
    // Draws `source` of the texture onto the quad, colour-multiplied by `tint`. Quads that stay
    // axis-aligned are snapped to whole pixels, so neighbouring quads (nine-slice pieces) never
    // leave a seam and a texture drawn at its own size is copied 1:1.
    void DrawTexture(const Texture& texture, const RectI& source, const Quad& target, Color tint);

    // A rectangle with corners of `radius` pixels, anti-aliased. Unrotated, only the four corners
    // are textured and the rest are solid fills (cheap in software); rotated, the rounded box is
    // cut in nine and laid along the quad's edges.
    void FillRoundedQuad(const Quad& quad, int radius, Color color);

    void SetClip(const std::optional<RectI>& clip);

    // Uploads a picture. Pictures drawn at many sizes (sprites) want mip levels; text drawn 1:1 does not.
    std::shared_ptr<Texture> CreateTexture(SDL_Surface& pixels, TextureFilter filter,
                                           bool mipmaps = false) const;
    // A white square of side 2 * radius + 2 whose corners are anti-aliased quarter circles of
    // `radius` pixels: cut in nine, it fills any rounded rectangle with that corner radius.
    const Texture& RoundedBox(int radius);

    SurfacePtr ReadPixels() const;

    // ---- Digest: between BeginDigest and EndDigest nothing is drawn; every call is folded into
    // one number instead (pictures by Texture::Id, geometry and colours by value). Two passes that
    // give the same digest draw the same pixels, so a frame equal to the last one need not be
    // drawn at all: that is what lets a still screen rest.
    void BeginDigest();
    std::uint64_t EndDigest();
    bool Digesting() const { return digesting_; }

private:
    void Mix(const void* bytes, std::size_t size);
    template <class... T>
    void MixAll(const T&... values) {
        (Mix(&values, sizeof(values)), ...);
    }
    void MixColor(Color c) { MixAll(c.r, c.g, c.b, c.a); }
    void MixQuad(const Quad& quad);
    void MixRect(const RectI& r) { MixAll(r.x, r.y, r.w, r.h); }

    TexturePtr Upload(SDL_Surface& pixels, TextureFilter filter) const;
    void FillPixels(const RectI& rect, Color color);
    void UseDrawColor(Color color);

    RendererPtr renderer_;
    std::map<int, std::shared_ptr<Texture>> roundedBoxes_;
    bool digesting_ = false;
    std::uint64_t digest_ = 0;
};

// Whether the quad is an unrotated, unmirrored rectangle, and which one (in whole pixels).
std::optional<RectI> AxisAlignedPixels(const Quad& quad);

}  // namespace engine
