/*
 * Paints a rounded panel pixel by pixel on the processor, keeps the texture under its look and
 * size, and hands the same texture out from then on. PaintedPanel turns its canvas units into
 * output pixels at each draw, asks PanelArt for the texture and stretches nothing: a new scale
 * simply means another texture. Entries are not dropped while the PanelArt lives, so a look or
 * size that changes every frame would keep adding textures.
 */
#include "presentation/PanelArt.h"

#include "engine/media/SdlHandles.h"
#include "engine/ui/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace {

uint32_t Packed(engine::Color c) {
    return (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

// Signed distance from p to a box of half extents (hx, hy) with corners of radius r, centred at c.
float BoxDistance(float px, float py, float cx, float cy, float hx, float hy, float r) {
    // Negative inside, zero on the outline, positive outside. The centre of a 40 by 40 box with
    // radius 10 gives qx = qy = -10, so -10 - 10 = -20, the distance to the nearest side.
    const float qx = std::fabs(px - cx) - (hx - r);
    const float qy = std::fabs(py - cy) - (hy - r);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Colours are held already multiplied by alpha, so that layers of partial coverage add up without
// dark fringes.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
    // `c` at `coverage` over this.
    void Over(engine::Color c, float coverage) {
        const float a2 = c.a / 255.0f * coverage;
        r = c.r / 255.0f * a2 + r * (1 - a2);
        g = c.g / 255.0f * a2 + g * (1 - a2);
        b = c.b / 255.0f * a2 + b * (1 - a2);
        a = a2 + a * (1 - a2);
    }
};

}  // namespace

const engine::Texture& PanelArt::Get(engine::Renderer& renderer, const Look& look, engine::Vec2i size) {
    const int lip = std::max(0, int(std::lround(look.lipHeight)));
    // Edge width and radius are keyed in quarter pixels: widths 2.0 and 2.1 both give 8 and share
    // the texture painted first. Anything new that affects the painting must join the key, or
    // panels would get each other's art.
    const Key key{Packed(look.fill),
                  Packed(look.edge),
                  Packed(look.lip),
                  int(std::lround(look.edgeWidth * 4)),
                  int(std::lround(look.radius * 4)),
                  lip,
                  size.x,
                  size.y};
    if (const auto found = cache_.find(key); found != cache_.end()) return *found->second;

    const int w = std::max(1, size.x);
    const int h = std::max(1, size.y);
    engine::SurfacePtr surface = engine::MakeArgbSurface(w, h + lip);
    const float hx = w * 0.5f, hy = h * 0.5f;
    // Corners can't exceed half the shorter side: 100 by 40 with radius 30 is painted with 20.
    const float r = std::clamp(look.radius, 0.0f, std::min(hx, hy));
    for (int y = 0; y < h + lip; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface row may be longer than its pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            Premultiplied p;
            // The lip goes in first, so the face painted next covers all but the part hanging
            // below.
            if (lip > 0 && look.lip.a > 0) {
                const float d = BoxDistance(px, py, hx, hy + lip, hx, hy, r);
                p.Over(look.lip, std::clamp(0.5f - d, 0.0f, 1.0f));
            }
            const float d = BoxDistance(px, py, hx, hy, hx, hy, r);
            // Coverage from the distance of the pixel's centre: 0.5 on the outline, full from half
            // a pixel inside, none from half a pixel outside. This smooths the corners.
            const float shape = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (shape > 0) {
                // Inside the edge band the edge colour, further in the fill, with a soft seam.
                const float inner =
                    look.edgeWidth > 0 ? std::clamp(-d - look.edgeWidth + 0.5f, 0.0f, 1.0f) : 1.0f;
                // The edge colour fills the whole face and the fill is laid over it, so a
                // translucent fill lets the edge colour through. At depth 3 with an edge width of
                // 3, inner is 0.5, the middle of the seam.
                Premultiplied face;
                face.Over(look.edge, 1.0f);
                face.Over(look.fill, inner);
                const float a2 = face.a * shape;
                const float scale = face.a > 0 ? shape : 0.0f;
                p.r = face.r * scale + p.r * (1 - a2);
                p.g = face.g * scale + p.g * (1 - a2);
                p.b = face.b * scale + p.b * (1 - a2);
                p.a = a2 + p.a * (1 - a2);
            }
            const auto byte = [](float v) {
                return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            // Divides the alpha out again, because the surface takes plain colours; a fully
            // transparent pixel would divide by zero and becomes 0.
            const float inv = p.a > 0 ? 1.0f / p.a : 0.0f;
            row[x] = (byte(p.a) << 24) | (byte(p.r * inv) << 16) | (byte(p.g * inv) << 8) | byte(p.b * inv);
        }
    }
    auto texture = renderer.CreateTexture(*surface, engine::TextureFilter::Nearest);
    return *cache_.emplace(key, std::move(texture)).first->second;
}

// Only a reference is kept, so the art must outlive its panels.
PaintedPanel::PaintedPanel(PanelArt& art, std::string name) : engine::Node(std::move(name)), art_(art) {}

void PaintedPanel::SetLook(engine::Color fill, engine::Color edge, float edgeWidth, float radius,
                           engine::Color lip, float lipHeight) {
    fill_ = fill;
    edge_ = edge;
    edgeWidth_ = edgeWidth;
    radius_ = radius;
    lip_ = lip;
    lipHeight_ = lipHeight;
}

void PaintedPanel::Draw(engine::DrawContext& dc) {
    const float alpha = alpha_ * dc.alpha;
    if (alpha <= 0.0f) return;
    const float ppu = PixelsPerUnit();
    const engine::RectF& r = LocalRect();
    // Rounded to whole output pixels so the texture is copied one to one; at 1.5 pixels per unit,
    // 100 units make 150.
    const engine::Vec2i size{int(std::lround(r.w * ppu)), int(std::lround(r.h * ppu))};
    if (size.x <= 0 || size.y <= 0) return;
    const PanelArt::Look look{fill_, edge_, edgeWidth_ * ppu, radius_ * ppu, lip_, lipHeight_ * ppu};
    const engine::Texture& texture = art_.Get(dc.renderer, look, size);
    // The lip hangs below the rectangle: the texture covers it and the lip's rows.
    const float lipUnits = float(texture.Height() - size.y) / ppu;
    // The lip's height is taken back from the texture, so its rounding is kept: 5 units at 1.5 are
    // 7.5 pixels, painted as 8, which is 5.33 units. As y grows upwards, the rectangle is extended
    // by lowering its origin.
    const engine::RectF target{r.x, r.y - lipUnits, r.w, r.h + lipUnits};
    dc.renderer.DrawTexture(texture, texture.Bounds(), ScreenQuad(target),
                            engine::Color::White().WithAlpha(alpha));
}
