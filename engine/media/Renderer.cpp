/*
 * Turns quads into SDL calls, or into a running hash while a digest is being taken. Drawing calls
 * first drop what is fully transparent, then either mix their arguments into the digest and
 * return, or draw. Unrotated quads are snapped to whole pixels and use plain fills and copies; the
 * others become two triangles. Rounded rectangles are assembled from a cached white box that the
 * tint colours, and textures are uploaded here with optional smaller levels.
 */
#include "engine/media/Renderer.h"

#include "engine/media/SurfaceScaler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Coordinates closer than this many pixels count as equal, which absorbs float error in
// transformed corners.
constexpr float kAlignEpsilon = 0.01f;
constexpr int kSmallestMip = 8;

SDL_Color ToSdl(Color c) {
    return {c.r, c.g, c.b, c.a};
}

bool Near(float a, float b) {
    return std::fabs(a - b) < kAlignEpsilon;
}

int RoundPixel(float v) {
    return int(std::lround(v));
}

// Signed distance from p to a box centred at c with half extent h and corner radius r.
float RoundedBoxDistance(Vec2 p, Vec2 c, float h, float r) {
    // The offsets are measured from the box left after taking the radius off each side; negative
    // means inside on that axis. Past both sides, the length of (ox, oy) is the distance to the
    // corner circle's centre.
    const float qx = std::fabs(p.x - c.x) - (h - r);
    const float qy = std::fabs(p.y - c.y) - (h - r);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

std::optional<RectI> AxisAlignedPixels(const Quad& quad) {
    const Vec2* p = quad.corners;
    const bool aligned =
        Near(p[0].y, p[1].y) && Near(p[1].x, p[2].x) && Near(p[2].y, p[3].y) && Near(p[3].x, p[0].x);
    // A mirrored quad has its right edge left of its left edge, or its bottom above its top, and
    // is refused here along with one of no size.
    if (!aligned || p[1].x <= p[0].x || p[3].y <= p[0].y) return std::nullopt;
    const int x0 = RoundPixel(p[0].x);
    const int y0 = RoundPixel(p[0].y);
    // Both corners are rounded and the size is their difference, so quads sharing an edge meet
    // exactly: 10.4 to 20.6 gives x 10 and width 11, and a neighbour starting at 20.6 begins at
    // 21. A quad thinner than a pixel can come out with width 0.
    return RectI{x0, y0, RoundPixel(p[2].x) - x0, RoundPixel(p[2].y) - y0};
}

Renderer::Renderer(RendererPtr renderer) : renderer_(std::move(renderer)) {
    // The offscreen screen passes SDL's result on unchecked, so a renderer that could not be
    // created is reported here.
    if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
}

Vec2i Renderer::OutputSize() const {
    Vec2i size;
    SDL_GetRendererOutputSize(renderer_.get(), &size.x, &size.y);
    return size;
}

void Renderer::BeginDigest() {
    // Restarting from the same value makes the digests of separate passes comparable.
    digesting_ = true;
    digest_ = 0xCBF29CE484222325ull;  // FNV-1a offset basis
}

std::uint64_t Renderer::EndDigest() {
    digesting_ = false;
    return digest_;
}

void Renderer::Mix(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    // FNV-1a: xor the byte in, then multiply by the 64-bit prime. The result depends on byte
    // order, so swapping two overlapping draws normally changes it.
    for (std::size_t i = 0; i < size; ++i) digest_ = (digest_ ^ p[i]) * 0x100000001B3ull;
}

void Renderer::MixQuad(const Quad& quad) {
    for (const Vec2& corner : quad.corners) MixAll(corner.x, corner.y);
}

void Renderer::Clear(Color color) {
    if (digesting_) {
        // The leading letter marks the kind of call, so a fill and a clear with equal values do
        // not hash alike.
        MixAll('C');
        MixColor(color);
        return;
    }
    UseDrawColor(color);
    SDL_RenderClear(renderer_.get());
}

void Renderer::FillRect(const RectF& pixels, Color color) {
    FillQuad(
        Quad{{pixels.Min(), {pixels.x + pixels.w, pixels.y}, pixels.Max(), {pixels.x, pixels.y + pixels.h}}},
        color);
}

void Renderer::UseDrawColor(Color color) {
    // Opaque fills replace pixels: far cheaper than blending each one in the software renderer.
    SDL_SetRenderDrawBlendMode(renderer_.get(), color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
}

void Renderer::FillPixels(const RectI& rect, Color color) {
    // Rounded fills pass bands that may be empty, for example a middle band of height 0 when the
    // rectangle is exactly two radii high.
    if (rect.w <= 0 || rect.h <= 0) return;
    UseDrawColor(color);
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRect(renderer_.get(), &r);
}

void Renderer::FillQuad(const Quad& quad, Color color) {
    // This comes before the digest, so an invisible fill does not make a frame look changed.
    if (color.a == 0) return;
    if (digesting_) {
        MixAll('Q');
        MixQuad(quad);
        MixColor(color);
        return;
    }
    if (const auto rect = AxisAlignedPixels(quad)) {
        FillPixels(*rect, color);
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{{quad.corners[i].x, quad.corners[i].y}, ToSdl(color), {0, 0}};
    // The two triangles share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_.get(), nullptr, v, 4, indices, 6);
}

void Renderer::FillRoundedQuad(const Quad& quad, int radius, Color color) {
    if (color.a == 0) return;
    if (digesting_) {
        MixAll('R', radius);
        MixQuad(quad);
        MixColor(color);
        return;
    }
    // This also ends the call below for a rectangle one pixel wide, whose radius is cut to 0.
    if (radius < 1) {
        FillQuad(quad, color);
        return;
    }
    const int r = radius;
    if (const auto rect = AxisAlignedPixels(quad)) {
        const int x0 = rect->x, y0 = rect->y, x1 = rect->x + rect->w, y1 = rect->y + rect->h;
        // A 20x6 rectangle with radius 8 gets min(8, 10, 3) = 3 and is drawn again with 3; that
        // call finds nothing more to cut.
        const int rr = std::min({r, rect->w / 2, rect->h / 2});
        if (rr < r) {  // smaller than two corners: the box of that radius
            FillRoundedQuad(quad, rr, color);
            return;
        }
        const Texture& box = RoundedBox(r);
        // Copies one r by r corner of the box to the screen at its own size, so the smooth edge is
        // not resampled.
        const auto corner = [&](int sx, int sy, int dx, int dy) {
            const Vec2 p{float(dx), float(dy)};
            DrawTexture(box, RectI{sx, sy, r, r},
                        Quad{{p, p + Vec2{float(r), 0}, p + Vec2{float(r), float(r)}, p + Vec2{0, float(r)}}},
                        color);
        };
        // The box is 2r + 2 wide, so its last r texels start at r + 2: for radius 8, at 10 of 18.
        const int far = box.Width() - r;
        corner(0, 0, x0, y0);
        corner(far, 0, x1 - r, y0);
        corner(far, far, x1 - r, y1 - r);
        corner(0, far, x0, y1 - r);
        // The bands and corners must not overlap, or a translucent colour would be blended twice
        // where they meet.
        FillPixels({x0 + r, y0, rect->w - 2 * r, r}, color);        // top band
        FillPixels({x0, y0 + r, rect->w, rect->h - 2 * r}, color);  // middle, full width
        FillPixels({x0 + r, y1 - r, rect->w - 2 * r, r}, color);    // bottom band
        return;
    }
    // Rotated: nine pieces along the quad's own axes, corners r pixels along each edge.
    const Texture& box = RoundedBox(r);
    const Vec2* c = quad.corners;
    const Vec2 across = c[1] - c[0];
    const Vec2 down = c[3] - c[0];
    const float w = across.Length(), h = down.Length();
    // The divisions below need both edges to have a length.
    if (w <= 0 || h <= 0) return;
    // On a quad shorter than two radii the corners shrink to half the edge, while the source
    // pieces keep r texels and are squeezed to fit.
    const float fr = std::min({float(r), w * 0.5f, h * 0.5f});
    // Cuts as fractions of the edge: width 100 with radius 10 gives 0, 0.1, 0.9 and 1.
    const float us[4] = {0, fr / w, 1 - fr / w, 1};
    const float vs[4] = {0, fr / h, 1 - fr / h, 1};
    const int texels[4] = {0, r, box.Width() - r, box.Width()};
    const auto at = [&](float u, float v) { return c[0] + across * u + down * v; };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const RectI src{texels[col], texels[row], texels[col + 1] - texels[col],
                            texels[row + 1] - texels[row]};
            DrawTexture(box, src,
                        Quad{{at(us[col], vs[row]), at(us[col + 1], vs[row]), at(us[col + 1], vs[row + 1]),
                              at(us[col], vs[row + 1])}},
                        color);
        }
}

void Renderer::DrawTexture(const Texture& texture, const RectI& source, const Quad& target, Color tint) {
    if (tint.a == 0 || source.w <= 0 || source.h <= 0) return;
    if (digesting_) {
        MixAll('T', texture.Id());
        MixRect(source);
        MixQuad(target);
        MixColor(tint);
        return;
    }
    const Vec2* c = target.corners;
    // The target size is measured along the quad's edges, so rotation does not affect which level
    // is chosen.
    const int level = texture.LevelFor(source, {(c[1] - c[0]).Length(), (c[3] - c[0]).Length()});
    const RectI from = texture.SourceAt(source, level);
    SDL_Texture* raw = texture.Raw(level);
    if (const auto rect = AxisAlignedPixels(target)) {
        if (rect->w <= 0 || rect->h <= 0) return;
        // Modulation is state held by the texture, so it is set again for each copy.
        SDL_SetTextureColorMod(raw, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(raw, tint.a);
        const SDL_Rect src{from.x, from.y, from.w, from.h};
        const SDL_Rect dst{rect->x, rect->y, rect->w, rect->h};
        SDL_RenderCopy(renderer_.get(), raw, &src, &dst);
        return;
    }
    // Rotated or mirrored: two textured triangles. Colour comes from the vertices here.
    SDL_SetTextureColorMod(raw, 255, 255, 255);
    SDL_SetTextureAlphaMod(raw, 255);
    const Vec2i size = texture.LevelSize(level);
    const float tw = float(size.x);
    const float th = float(size.y);
    // Texture coordinates are fractions of the chosen level's size, because the source rectangle
    // has already been converted to that level.
    const float u0 = from.x / tw, v0 = from.y / th;
    const float u1 = (from.x + from.w) / tw, v1 = (from.y + from.h) / th;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{c[i].x, c[i].y}, ToSdl(tint), uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_.get(), raw, v, 4, indices, 6);
}

void Renderer::SetClip(const std::optional<RectI>& clip) {
    if (digesting_) {
        // A clip draws nothing itself but changes what later calls show, so it belongs in the
        // digest. The flag keeps "no clip" apart from a rectangle.
        MixAll('K', clip.has_value());
        if (clip) MixRect(*clip);
        return;
    }
    if (!clip) {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        return;
    }
    // SDL treats an empty clip rectangle as "no clipping"; a 1x1 rectangle off screen clips all.
    SDL_Rect r{clip->x, clip->y, std::max(clip->w, 0), std::max(clip->h, 0)};
    if (r.w == 0 || r.h == 0) r = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_.get(), &r);
}

std::shared_ptr<Texture> Renderer::CreateTexture(SDL_Surface& pixels, TextureFilter filter,
                                                 bool mipmaps) const {
    std::vector<Texture::Level> levels;
    levels.push_back({Upload(pixels, filter), {pixels.w, pixels.h}});
    // A 64x40 picture gets levels of 32x20 and 16x10; the next, 8x5, is too low.
    if (mipmaps) {
        // Halve until the picture is small; each level from the original, so errors do not add up.
        for (int w = pixels.w / 2, h = pixels.h / 2; w >= kSmallestMip && h >= kSmallestMip; w /= 2, h /= 2) {
            SurfacePtr smaller = ResizeSurface(pixels, w, h);
            // A failed resize only ends the chain; the levels made so far still serve.
            if (!smaller) break;
            levels.push_back({Upload(*smaller, filter), {w, h}});
        }
    }
    return std::make_shared<Texture>(std::move(levels));
}

TexturePtr Renderer::Upload(SDL_Surface& pixels, TextureFilter filter) const {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_.get(), &pixels));
    // Throwing here keeps a null texture out of the level list.
    if (!texture) throw std::runtime_error(std::string("cannot create texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(),
                            filter == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

const Texture& Renderer::RoundedBox(int radius) {
    radius = std::max(radius, 1);
    if (const auto it = roundedBoxes_.find(radius); it != roundedBoxes_.end()) return *it->second;
    // The two texels between the corners are fully covered, so the middle pieces can be stretched
    // without blurring the edge.
    const int side = 2 * radius + 2;
    SurfacePtr surface = MakeArgbSurface(side, side);
    const float half = side * 0.5f;
    for (int y = 0; y < side; ++y) {
        // Rows are stepped by the pitch in bytes, which may be more than side * 4.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < side; ++x) {
            const float d = RoundedBoxDistance({x + 0.5f, y + 0.5f}, {half, half}, half, float(radius));
            // A pixel centre on the outline (d = 0) is half covered; half a pixel inside gives 1,
            // half a pixel outside gives 0.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            // Coverage goes into alpha alone and the colour stays white, so the tint decides the
            // final colour.
            row[x] = (uint32_t(std::lround(coverage * 255.0f)) << 24) | 0x00FFFFFFu;
        }
    }
    // Corners are drawn 1:1 and edges only stretch along their length: nearest keeps them crisp.
    auto texture = CreateTexture(*surface, TextureFilter::Nearest);
    // The map keeps its entries for the renderer's lifetime, so the returned reference stays valid
    // that long.
    return *roundedBoxes_.emplace(radius, std::move(texture)).first->second;
}

SurfacePtr Renderer::ReadPixels() const {
    const Vec2i size = OutputSize();
    SurfacePtr surface = MakeArgbSurface(size.x, size.y);
    if (!surface) return nullptr;
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                             surface->pitch) != 0)
        return nullptr;
    return surface;
}

}  // namespace engine
