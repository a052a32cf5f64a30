/*
 * Holds a text with its style and hands both to a painter at draw time, fading a copy of the style
 * by the alpha inherited from the tree.
 */
#include "engine/ui/Label.h"

#include "engine/ui/PlainTextPainter.h"

namespace engine {
namespace {

Label::PainterFactory& Factory() {
    static Label::PainterFactory factory = [] { return std::make_unique<PlainTextPainter>(); };
    return factory;
}

}  // namespace

Label::Label(std::string name, std::string text)
    : Node(std::move(name)), text_(std::move(text)), painter_(Factory()()) {}

Label::~Label() = default;

void Label::SetPainter(std::unique_ptr<TextPainter> painter) {
    painter_ = std::move(painter);
}

void Label::SetPainterFactory(PainterFactory factory) {
    // An empty factory brings the plain painter back. Labels already built keep the painter they
    // have.
    Factory() = factory ? std::move(factory) : [] { return std::make_unique<PlainTextPainter>(); };
}

void Label::Draw(DrawContext& dc) {
    if (text_.empty()) return;
    TextStyle style = style_;
    style.color = style.color.ScaledAlpha(dc.alpha);
    style.outlineColor = style.outlineColor.ScaledAlpha(dc.alpha);
    style.shadowColor = style.shadowColor.ScaledAlpha(dc.alpha);
    // A fill faded to nothing skips the outline and shadow too.
    if (style.color.a == 0) return;
    painter_->Draw(dc, text_, style, TextBox{LocalRect(), ToScreen(), dc.canvasScale});
}

}  // namespace engine
