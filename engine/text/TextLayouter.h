#pragma once
// Lays a parsed rich text out into a width. Lines break at spaces only, as the game's Korean
// texts expect (words are separated by spaces, syllables never split). A <nobr> run breaks only
// when it alone is wider than a line, and then by character. An <indent> moves the caret to its
// position and starts every later line of its block there. A line is as tall as its largest run.
// A text too long for its box can shrink to fit it (TextLayoutParams::minFontSize).

#include "engine/text/GlyphMetrics.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

namespace engine {

class TextLayouter {
public:
    // sprites may be null: then inline sprites take no room and are not drawn.
    TextLayouter(const IGlyphMetrics& glyphs, const IInlineSprites* sprites)
        : glyphs_(glyphs), sprites_(sprites) {}

    // At params.fontSize, or at the largest whole pixel size down to params.minFontSize that
    // fits the box (the minimum itself when none does).
    TextLayout Layout(const RichText& text, const TextLayoutParams& params) const;

private:
    TextLayout LayoutAt(const RichText& text, const TextLayoutParams& params) const;

    const IGlyphMetrics& glyphs_;
    const IInlineSprites* sprites_;
};

}  // namespace engine
