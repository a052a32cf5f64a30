#pragma once
// Plain text: one font, line breaks at spaces (or between letters when a word is wider than the
// box) and at '\n', emoji drawn in colour from the emoji font. Runs are rendered once per change
// and drawn 1:1 on whole pixels, so unscaled text is sharp. A text too big for its box shrinks by
// TextStyle::minFontSize under the same rule as rich text (engine/text/ShrinkToFit.h).

#include "engine/ui/TextPainter.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class PlainTextPainter final : public TextPainter {
public:
    void Draw(DrawContext& dc, std::string_view text, const TextStyle& style, const TextBox& box) override;
    Vec2 Measure(FontLibrary& fonts, std::string_view text, const TextStyle& style, float width,
                 float layoutScale) override;

    // Lines as they would be broken at `maxWidth` pixels (0 = no limit), for tests and measuring.
    static std::vector<std::string> BreakLines(FontLibrary& fonts, std::string_view text, FontWeight weight,
                                               int pixelSize, int maxWidth);

private:
    // The text broken into lines at the size it is drawn at (after shrinking to fit).
    struct Lines {
        int pixelSize = 0;
        std::vector<std::string> lines;
        int widest = 0;      // pixels
        int lineHeight = 0;  // from one baseline to the next
        int height = 0;      // of the whole block
    };
    // `boxPixels` is the box in output pixels (a height of 0: no height to fit).
    static Lines LayOut(FontLibrary& fonts, std::string_view text, const TextStyle& style, Vec2i boxPixels,
                        float layoutScale);

    struct Run {
        std::shared_ptr<Texture> fill;
        std::shared_ptr<Texture> outline;
        Vec2 offset;  // pixels from the box's top-left corner, y down
        int outlinePixels = 0;
        bool emoji = false;
    };
    // What the cached runs were built for; colours are not part of it (fades do not re-render).
    struct Key {
        std::string text;
        float fontSize = 0;
        float minFontSize = 0;
        FontWeight weight = FontWeight::Regular;
        TextAlign align = TextAlign::Left;
        TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
        bool wrap = false;
        float lineSpacing = 0;
        int outlinePixels = 0;
        Vec2i boxPixels;
        float layoutScale = 0;
        bool operator==(const Key&) const = default;
    };

    void Build(DrawContext& dc, const Key& key, const TextStyle& style);
    void DrawRuns(DrawContext& dc, const TextBox& box, Vec2 shift, Color fill, Color emoji, bool outlines);

    Key key_;
    bool built_ = false;
    std::vector<Run> runs_;
};

}  // namespace engine
