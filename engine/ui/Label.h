#pragma once
// A text in a rectangle: font size, colour, alignment, wrapping at the rectangle's width. How the
// text becomes glyphs is the painter's business (see TextPainter), so plain and rich text share
// this node.

#include "engine/ui/Node.h"
#include "engine/ui/TextPainter.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Label : public Node {
public:
    using PainterFactory = std::function<std::unique_ptr<TextPainter>()>;

    explicit Label(std::string name = {}, std::string text = {});
    ~Label() override;

    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& Text() const { return text_; }
    TextStyle& Style() { return style_; }
    const TextStyle& Style() const { return style_; }
    void SetColor(Color color) { style_.color = color; }
    void SetFontSize(float size) { style_.fontSize = size; }

    // Replaces this label's painter.
    void SetPainter(std::unique_ptr<TextPainter> painter);
    TextPainter& Painter() { return *painter_; }
    // The link of the text under a screen point as last drawn ("<link=Slime>"), or none.
    std::optional<std::string> LinkAt(Vec2 screen) const { return painter_->LinkAt(screen); }
    // The painter every new label gets (plain text until the rich-text engine installs its own).
    static void SetPainterFactory(PainterFactory factory);

protected:
    void Draw(DrawContext& dc) override;

private:
    std::string text_;
    TextStyle style_;
    std::unique_ptr<TextPainter> painter_;
};

}  // namespace engine
