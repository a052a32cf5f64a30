#pragma once
// How a label's text looks. Sizes are canvas units.

#include "engine/media/Color.h"
#include "engine/media/FontLibrary.h"
#include "engine/media/Geometry.h"

#include <optional>

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 40.0f;
    // Above 0: a text too tall for the label's rect (too wide, unwrapped) is drawn smaller, down
    // to this size, so that authored texts of any length stay inside their box. 0: always fontSize.
    float minFontSize = 0.0f;
    FontWeight weight = FontWeight::Regular;
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = true;           // break lines at the label's width
    float lineSpacing = 1.0f;   // times the font's line height
    float spriteScale = 1.0f;   // inline pictures (rich text) at this many times the font size
    float outlineWidth = 0.0f;  // drawn around the glyphs, under them
    Color outlineColor = Color::Black();
    Vec2 shadowOffset{0.0f, 0.0f};  // canvas units, y up; a zero offset draws no shadow
    Color shadowColor{0, 0, 0, 160};
    // When set, the colours of the text's <color> tags are darkened or lightened as needed to read
    // at 4.5 : 1 on this background (authored colours chosen for another backdrop).
    std::optional<Color> readableOn;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
