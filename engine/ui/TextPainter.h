#pragma once
// Lays out and draws a label's text. The label knows what to show and where; the painter knows how
// text turns into glyphs. Plain text is the first painter; the rich-text engine brings another
// (tags, inline sprites, links) and is installed with Label::SetPainterFactory.

#include "engine/ui/Affine2.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/TextStyle.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the text goes: the label's rectangle in its own units and how those reach the screen.
struct TextBox {
    RectF local;        // y up, as Node::LocalRect
    Affine2 toScreen;   // the label's ToScreen()
    float layoutScale;  // output pixels per canvas unit to lay glyphs out at (the canvas scale)
};

class TextPainter {
public:
    virtual ~TextPainter() = default;

    // Called every frame the label is drawn; painters cache their layout between changes.
    virtual void Draw(DrawContext& dc, std::string_view text, const TextStyle& style, const TextBox& box) = 0;
    // The size (canvas units) the text takes when laid out in a box `width` units wide.
    virtual Vec2 Measure(FontLibrary& fonts, std::string_view text, const TextStyle& style, float width,
                         float layoutScale) = 0;
    // The identifier of the link drawn under a screen point (rich text), or none.
    virtual std::optional<std::string> LinkAt(Vec2 /*screen*/) const { return std::nullopt; }
};

}  // namespace engine
