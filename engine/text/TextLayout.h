#pragma once
// A rich text laid out into a label: positioned glyphs grouped into runs of one size and colour,
// inline sprites, and the boxes of links. Coordinates are pixels relative to the top-left corner
// of the label rect, with alignment already applied. It is all a renderer, a hit test or a scroll
// list sizing its content needs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/Geometry.h"
#include "engine/text/RichText.h"

namespace engine {

enum class HorizontalAlign : uint8_t { Left, Center, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

struct TextLayoutParams {
    float width = 0.0f;        // label width: lines wrap at it, indents and alignment use it; 0 = none
    float height = 0.0f;       // label height for the vertical alignment; 0 or less: top
    float fontSize = 16.0f;    // the label's font size in pixels; "<size=N%>" is relative to it
    float pixelScale = 1.0f;   // pixels per design unit, for "<size=N>"
    float lineSpacing = 1.0f;  // times each line's height
    bool wrap = true;          // false: lines end only at line breaks, even past the width
    Color color;               // colour outside colour tags
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    // Above 0 (and below fontSize): a text taller than `height` (or, unwrapped, wider than
    // `width`) is laid out again at smaller sizes, down to this one, so authored texts of any
    // length stay inside their box. Pixel sizes ("<size=N>") keep their size.
    float minFontSize = 0.0f;
    // Inline pictures are this many times as tall (and wide) as their run's font size: above 1
    // where pictures are what the player reads and presses (a list of items in a sentence).
    float spriteScale = 1.0f;

    bool operator==(const TextLayoutParams&) const = default;
};

struct LaidGlyph {
    char32_t codepoint = 0;
    float x = 0.0f;  // left edge of the glyph's advance
};

struct GlyphRun {
    float baseline = 0.0f;
    float pixelSize = 0.0f;
    Color color;
    int32_t link = -1;  // index into TextLayout::links
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
};

struct LaidSprite {
    std::string name;
    RectF box;
    int32_t link = -1;
};

struct LinkBox {
    int32_t link = -1;
    RectF box;  // one per link and line: a link that wraps has a box on each of its lines
};

struct LaidLine {
    float top = 0.0f;
    float height = 0.0f;
    float baseline = 0.0f;
    float left = 0.0f;  // extent of what is drawn on the line, trailing spaces excluded
    float right = 0.0f;
};

class TextLayout {
public:
    // The identifier of the link under a point, or none.
    std::optional<std::string_view> LinkAt(float x, float y) const;

    std::vector<LaidGlyph> glyphs;
    std::vector<GlyphRun> runs;
    std::vector<LaidSprite> sprites;
    std::vector<std::string> links;
    std::vector<LinkBox> linkBoxes;
    std::vector<LaidLine> lines;
    float width = 0.0f;   // right edge of the widest line
    float height = 0.0f;  // sum of the line heights
    // height less the extra line spacing under the last line (room, not text): what a box must
    // hold for the text to be inside it
    float textHeight = 0.0f;
    float fontSize = 0.0f;  // the label size it was laid out at: the asked one, or smaller to fit
};

}  // namespace engine
