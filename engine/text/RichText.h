#pragma once
// A rich text after parsing: a flat list of elements (text chunks, inline sprites, line breaks and
// indent marks), each pointing at the style that was in force where it stood. Parsing does not
// depend on the label, so one parse serves every width and font size the text is laid out at.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/Color.h"

namespace engine {

// "<size=70%>" is relative to the label's own font size (not to an enclosing size tag), and
// "<size=24>" is in pixels of the label's design scale.
struct TextSize {
    enum class Unit : uint8_t { PercentOfLabel, Pixels };

    float value = 100.0f;
    Unit unit = Unit::PercentOfLabel;

    float Resolve(float labelPixelSize, float pixelScale) const {
        return unit == Unit::PercentOfLabel ? labelPixelSize * value / 100.0f : value * pixelScale;
    }
    bool operator==(const TextSize&) const = default;
};

struct RichStyle {
    TextSize size;
    std::optional<Color> color;  // none: the label's colour
    float indentPercent = 0.0f;  // where lines of this block start, in percent of the width
    int32_t noBreakGroup = 0;    // 0: may break at spaces; else the number of its <nobr> run
    int32_t link = -1;           // index into RichText::links, -1 outside links

    bool operator==(const RichStyle&) const = default;
};

enum class RichElementKind : uint8_t {
    Text,       // codepoints [textBegin, textBegin + textLength) of RichText::codepoints
    Sprite,     // an inline picture named spriteName
    LineBreak,  // an explicit "\n"
    Indent,     // an <indent> tag: the caret moves to the block's indent here
};

struct RichElement {
    RichElementKind kind = RichElementKind::Text;
    uint32_t style = 0;  // index into RichText::styles
    uint32_t textBegin = 0;
    uint32_t textLength = 0;
    std::string spriteName;
};

struct RichText {
    std::vector<RichStyle> styles;
    std::vector<RichElement> elements;
    std::u32string codepoints;       // the visible characters of every Text element, in order
    std::vector<std::string> links;  // link identifiers, one per <link> tag, in order of appearance
};

}  // namespace engine
