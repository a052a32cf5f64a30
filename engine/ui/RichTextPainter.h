#pragma once
// Labels drawn by the rich-text engine: tags, inline sprites and links (docs/engine-text.md).
// The layout is kept between frames and redone only when the text, the box or the part of the
// style that shapes it changes; a fade changes only the opacity and never lays out again.

#include <optional>
#include <string>
#include <string_view>

#include "engine/text/CachedTextLayout.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/TextPainter.h"

namespace engine {

class RichTextPainter final : public TextPainter {
public:
    explicit RichTextPainter(TextEngine& text) : text_(text) {}

    // Every label made from now on paints with `text`, which must outlive those labels; null
    // goes back to plain text.
    static void InstallForNewLabels(TextEngine* text);

    void Draw(DrawContext& dc, std::string_view text, const TextStyle& style, const TextBox& box) override;
    Vec2 Measure(FontLibrary& fonts, std::string_view text, const TextStyle& style, float width,
                 float layoutScale) override;
    std::optional<std::string> LinkAt(Vec2 screen) const override;

    // The layout drawn last, in pixels from the label rect's top-left corner; null before the
    // first draw.
    const TextLayout* DrawnLayout() const { return drawn_; }
    // How often drawing had to lay the text out (the cache at work).
    int LayoutCount() const { return cache_.LayoutCount(); }

private:
    TextEngine& text_;
    CachedTextLayout cache_;
    CachedTextLayout measureCache_;
    const TextLayout* drawn_ = nullptr;  // lives in cache_
    TextBox drawnBox_{};
};

}  // namespace engine
