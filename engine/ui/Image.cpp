/*
 * Draws a node's rectangle as a named sprite or, when no name is set, as a plain, rounded or
 * gradient fill. Draw works out one tint from the colour, the shade and the inherited alpha, then
 * hands it to the helper for that kind. The sprite lookup and the gradient texture are kept
 * between frames, and the setters drop them when their inputs change.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {
Image::Image(std::string name) : Node(std::move(name)) {
    SetRaycastTarget(true);
}

void Image::SetSprite(std::string name) {
    // Setting the same name again keeps the sprite already found, so this can be called every
    // frame.
    if (name == spriteName_) return;
    spriteName_ = std::move(name);
    sprite_ = nullptr;
    spriteResolved_ = false;
}

// The texel insets cut the source picture; the unit insets set how wide those borders are drawn.
void Image::SetSliced(Insets texels, Insets units) {
    sliced_ = true;
    sliceTexels_ = texels;
    sliceUnits_ = units;
}

void Image::SetRoundedFill(float radius) {
    fill_ = Fill::Rounded;
    radius_ = radius;
}

void Image::SetOutline(Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width;
}

void Image::SetDropShadow(Color color, Vec2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Image::SetGradient(Color top, Color bottom) {
    fill_ = Fill::Gradient;
    // Unchanged colours keep the built texture, which is costly to fill again.
    if (top == gradientTop_ && bottom == gradientBottom_) return;
    gradientTop_ = top;
    gradientBottom_ = bottom;
    gradient_.reset();
}

void Image::Draw(DrawContext& dc) {
    const float shade = Shade();
    const Color tint = color_.Shaded(shade).ScaledAlpha(dc.alpha);
    // A fully transparent colour hides the shadow and outline too.
    if (tint.a == 0) return;
    if (!spriteName_.empty()) {
        DrawSprite(dc, tint);
        return;
    }
    switch (fill_) {
        case Fill::Rounded: {
            const RectF& r = LocalRect();
            if (shadowColor_.a > 0) {
                const RectF moved{r.x + shadowOffset_.x, r.y + shadowOffset_.y, r.w, r.h};
                // The image's own alpha also scales the shadow, as it does the outline below, so
                // fading the colour fades all parts together: at alpha 128 the shadow has about
                // half its strength.
                DrawRounded(dc, moved, radius_,
                            shadowColor_.Shaded(shade).ScaledAlpha(dc.alpha * color_.a / 255.0f));
            }
            if (outlineWidth_ > 0 && outlineColor_.a > 0) {
                DrawRounded(dc, r, radius_,
                            outlineColor_.Shaded(shade).ScaledAlpha(dc.alpha * color_.a / 255.0f));
                // The outline is a full shape in its own colour with the fill laid over it, inset
                // by the width. The inner radius shrinks by the same width to keep the corners
                // concentric: 20 with an outline of 4 leaves 16.
                const float w = outlineWidth_;
                DrawRounded(dc, RectF{r.x + w, r.y + w, r.w - 2 * w, r.h - 2 * w},
                            std::max(radius_ - w, 0.0f), tint);
            } else {
                DrawRounded(dc, r, radius_, tint);
            }
            break;
        }
        case Fill::Gradient:
            DrawGradient(dc, tint);
            break;
        case Fill::Plain:
            dc.renderer.FillQuad(ScreenQuad(LocalRect()), tint);
            break;
    }
}

void Image::DrawSprite(DrawContext& dc, Color tint) {
    if (!spriteResolved_) {
        sprite_ = dc.sprites.Find(spriteName_);
        // Set even when nothing was found, so a missing name is looked up once and not again until
        // the name changes.
        spriteResolved_ = true;
    }
    if (!sprite_) return;
    const Sprite& sprite = *sprite_;
    RectF rect = LocalRect();
    // Slicing comes first: a sliced sprite fills the whole rectangle and preserveAspect_ has no
    // effect on it.
    if (sliced_) {
        DrawNineSlice(dc, *sprite.texture, sprite.region, sliceTexels_, rect, sliceUnits_, tint);
        return;
    }
    if (preserveAspect_ && sprite.region.w > 0 && sprite.region.h > 0) {
        const float aspect = float(sprite.region.w) / sprite.region.h;
        // Takes the largest size that fits, then centres it: a 200 x 100 sprite in a 300 x 300
        // rectangle has aspect 2, so it is drawn 300 x 150 with 75 units free above and below.
        const float w = std::min(rect.w, rect.h * aspect);
        const float h = w / aspect;
        rect = RectF{rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
    }
    dc.renderer.DrawTexture(*sprite.texture, sprite.region, ScreenQuad(rect), tint);
}

void Image::DrawRounded(DrawContext& dc, const RectF& rect, float radius, Color tint) {
    if (rect.w <= 0 || rect.h <= 0) return;
    // Corners cannot exceed half the shorter side: a radius of 30 on a 100 x 40 rectangle becomes
    // 20.
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    dc.renderer.FillRoundedQuad(ScreenQuad(rect), int(std::lround(radius * PixelsPerUnit())), tint);
}

void Image::DrawGradient(DrawContext& dc, Color tint) {
    const RectF bounds = ScreenBounds();
    const Vec2i pixels{std::max(1, int(std::lround(bounds.w))), std::max(1, int(std::lround(bounds.h)))};
    // Rebuilt after SetGradient drops it or when the size in output pixels changes, so an image
    // that is being resized fills a new texture for each new size.
    if (!gradient_ || gradientPixels_ != pixels) {
        // One texel per output pixel: drawing it is a plain copy, not a per-pixel blend of a stretch.
        SurfacePtr surface = MakeArgbSurface(pixels.x, pixels.y);
        for (int y = 0; y < pixels.y; ++y) {
            // Dividing by the height less one makes the last row exactly the bottom colour; a
            // single row takes the top colour and avoids 0 / 0.
            const Color c =
                Lerp(gradientTop_, gradientBottom_, pixels.y > 1 ? float(y) / (pixels.y - 1) : 0.0f);
            const uint32_t argb = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
            // The pitch is in bytes and may be more than four times the width, so rows are stepped
            // in bytes before the cast.
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            std::fill(row, row + pixels.x, argb);
        }
        gradient_ = dc.renderer.CreateTexture(*surface, TextureFilter::Nearest);
        gradientPixels_ = pixels;
    }
    // Blending is needed only when the tint or either end colour lets something through.
    gradient_->SetBlended(tint.a < 255 || gradientTop_.a < 255 || gradientBottom_.a < 255);
    dc.renderer.DrawTexture(*gradient_, gradient_->Bounds(), ScreenQuad(LocalRect()), tint);
}

void Image::DrawNineSlice(DrawContext& dc, const Texture& texture, const RectI& source, const Insets& texels,
                          const RectF& rect, const Insets& units, Color tint) {
    // Columns and rows of the target (units, y up: row 0 is the top) and of the source (texels, y down).
    const float xs[4] = {rect.x, rect.x + units.left, rect.x + rect.w - units.right, rect.x + rect.w};
    // These run downwards in value while vs runs upwards, so the same row index means the same
    // strip in both.
    const float ys[4] = {rect.y + rect.h, rect.y + rect.h - units.top, rect.y + units.bottom, rect.y};
    // A source 64 texels wide at x 0 with insets of 16 is cut at 0, 16, 48 and 64.
    const int us[4] = {source.x, source.x + int(texels.left), source.x + source.w - int(texels.right),
                       source.x + source.w};
    const int vs[4] = {source.y, source.y + int(texels.top), source.y + source.h - int(texels.bottom),
                       source.y + source.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Skips empty strips, from a zero inset or from borders that fill the target: with
            // insets of 30 in a width of 50 the middle column would run from 30 to 20.
            if (xs[col + 1] <= xs[col] || ys[row + 1] >= ys[row]) continue;
            if (us[col + 1] <= us[col] || vs[row + 1] <= vs[row]) continue;
            const RectI src{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            // The piece's origin is its lower edge, which is the next entry of ys.
            const RectF piece{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
            dc.renderer.DrawTexture(texture, src, ScreenQuad(piece), tint);
        }
    }
}

}  // namespace engine
