/*
 * Draws and measures label text through the shared text engine. Draw converts the style to layout
 * parameters in output pixels, takes the layout from cache_, and paints it in order: shadow,
 * outline, then the text itself. It also remembers the layout and the box, which LinkAt uses later
 * to turn a screen point back into layout pixels. Measure goes through its own cache, so measuring
 * a label does not disturb the layout that was drawn.
 */
#include "engine/ui/RichTextPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Label.h"

namespace engine {

namespace {

HorizontalAlign ToLayout(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return HorizontalAlign::Left;
        case TextAlign::Center:
            return HorizontalAlign::Center;
        case TextAlign::Right:
            return HorizontalAlign::Right;
    }
    return HorizontalAlign::Left;
}

VerticalAlign ToLayout(TextVerticalAlign align) {
    switch (align) {
        case TextVerticalAlign::Top:
            return VerticalAlign::Top;
        case TextVerticalAlign::Middle:
            return VerticalAlign::Middle;
        case TextVerticalAlign::Bottom:
            return VerticalAlign::Bottom;
    }
    return VerticalAlign::Top;
}

// Sizes are canvas units; the layout works in output pixels so glyphs are rendered at the size
// they are shown. The label's alpha is left out (it only fades) and drawn as opacity instead.
TextLayoutParams ParamsFor(const TextStyle& style, float width, float height, float layoutScale) {
    TextLayoutParams params;
    params.width = width * layoutScale;
    params.height = height * layoutScale;
    params.fontSize = style.fontSize * layoutScale;
    params.minFontSize = style.minFontSize * layoutScale;
    params.pixelScale = layoutScale;
    params.lineSpacing = style.lineSpacing;
    params.spriteScale = style.spriteScale;
    params.wrap = style.wrap;
    // Alpha is fixed at 255 so that a fade leaves the parameters equal and the cached layout stays
    // valid.
    params.color = Color{style.color.r, style.color.g, style.color.b, 255};
    params.horizontal = ToLayout(style.align);
    params.vertical = ToLayout(style.verticalAlign);
    return params;
}

// Layout pixel (x, y), y down from the rect's top-left corner, to the screen. An unrotated label
// is moved onto whole pixels so that its glyphs are copied 1:1.
TextPlacement PlacementFor(const TextBox& box) {
    const Affine2& m = box.toScreen;
    // One layout pixel in canvas units: at a layoutScale of 2 it is 0.5.
    const float unit = 1.0f / box.layoutScale;
    TextPlacement placement;
    placement.origin = m.Apply({box.local.x, box.local.y + box.local.h});
    placement.xAxis = m.ApplyVector({unit, 0.0f});
    placement.yAxis = m.ApplyVector({0.0f, -unit});
    // The box has y up and the screen y down, so an upright, unmirrored label has a positive a and
    // a negative d. Rotated or flipped labels keep their exact origin.
    if (std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0.0f && m.d < 0.0f) {
        placement.origin = Vec2{std::round(placement.origin.x), std::round(placement.origin.y)};
    }
    return placement;
}

TextPlacement Shifted(TextPlacement placement, Vec2 pixels) {
    // Going through Map makes the shift follow the label's own axes, so the shadow of a rotated
    // label turns with it.
    placement.origin = placement.Map(pixels.x, pixels.y);
    return placement;
}

}  // namespace

void RichTextPainter::InstallForNewLabels(TextEngine* text) {
    if (!text) {
        Label::SetPainterFactory(nullptr);
        return;
    }
    // The factory keeps the bare pointer and uses it whenever a label is made, so the engine must
    // stay alive as long as the factory is installed.
    Label::SetPainterFactory([text] { return std::make_unique<RichTextPainter>(*text); });
}

void RichTextPainter::Draw(DrawContext&, std::string_view text, const TextStyle& style, const TextBox& box) {
    const TextLayoutParams params = ParamsFor(style, box.local.w, box.local.h, box.layoutScale);
    // This points into cache_, so it is fetched again on each draw rather than trusted across
    // layouts.
    drawn_ = &text_.Layout(cache_, text, params, style.weight);
    drawnBox_ = box;

    const TextPlacement placement = PlacementFor(box);
    TextPaint paint;
    paint.weight = style.weight;
    // The shadow is the outlined shape when there is an outline; emoji cast one too.
    const int outline = style.outlineWidth > 0.0f
                            ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * box.layoutScale)))
                            : 0;
    if (style.shadowColor.a > 0 && (style.shadowOffset.x != 0.0f || style.shadowOffset.y != 0.0f)) {
        // Offsets are given with y up while layout pixels run down, hence the minus: (2, -3) at a
        // scale of 2 becomes 4 pixels right and 6 down.
        const Vec2 shift{style.shadowOffset.x * box.layoutScale, -style.shadowOffset.y * box.layoutScale};
        const TextPlacement shifted = Shifted(placement, shift);
        TextPaint shadow = paint;
        shadow.color = style.shadowColor;
        // A width above zero gives at least one pixel: 0.2 at a scale of 2 is 0.4, which rounds to
        // 0 and is raised to 1. The widened shape goes first, then the plain one over it.
        if (outline > 0) {
            shadow.outline = outline;
            text_.Draw(*drawn_, shifted, shadow);
            shadow.outline = 0;
        }
        text_.Draw(*drawn_, shifted, shadow);
    }
    if (outline > 0 && style.outlineColor.a > 0) {
        TextPaint outlined = paint;
        outlined.color = style.outlineColor;
        outlined.outline = outline;
        text_.Draw(*drawn_, placement, outlined);
    }
    // Brings back the label alpha that ParamsFor left out: 51 gives 0.2. It is set after the
    // shadow and outline took their copies of paint, so those use the alpha of their own colours.
    paint.opacity = style.color.a / 255.0f;
    paint.readableOn = style.readableOn;
    text_.Draw(*drawn_, placement, paint);
}

Vec2 RichTextPainter::Measure(FontLibrary&, std::string_view text, const TextStyle& style, float width,
                              float layoutScale) {
    TextLayoutParams params = ParamsFor(style, width, 0.0f, layoutScale);
    params.horizontal = HorizontalAlign::Left;  // the text's own width, not where it would sit
    params.vertical = VerticalAlign::Top;
    const TextLayout& layout = text_.Layout(measureCache_, text, params, style.weight);
    // Back from output pixels to canvas units: 300 pixels at a scale of 1.5 are 200 units.
    return {layout.width / layoutScale, layout.height / layoutScale};
}

std::optional<std::string> RichTextPainter::LinkAt(Vec2 screen) const {
    if (!drawn_) return std::nullopt;
    const std::optional<Affine2> toLocal = drawnBox_.toScreen.Inverse();
    // A transform without an inverse has no point of the label to look up, so there is no link.
    if (!toLocal) return std::nullopt;
    const Vec2 local = toLocal->Apply(screen);
    const float x = (local.x - drawnBox_.local.x) * drawnBox_.layoutScale;
    // Flips y to count down from the top edge: in a box at y 0 with height 40 and a scale of 2, a
    // local y of 30 gives (0 + 40 - 30) * 2 = 20.
    const float y = (drawnBox_.local.y + drawnBox_.local.h - local.y) * drawnBox_.layoutScale;
    const std::optional<std::string_view> link = drawn_->LinkAt(x, y);
    if (!link) return std::nullopt;
    // Copied into a string so that the result does not depend on the layout, which a later Draw
    // may replace.
    return std::string(*link);
}

}  // namespace engine
