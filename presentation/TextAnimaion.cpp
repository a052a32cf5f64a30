/*
 * Sets the label's text when the node is shown and again whenever the frame cycle reports a step.
 */
#include "presentation/TextAnimaion.h"

#include "presentation/WidgetTime.h"

void TextAnimaion::OnShown() {
    cycle_.Restart();
    Show();
}

void TextAnimaion::Update(float dt) {
    if (cycle_.Advance(WidgetTime::Delta(dt, Ignore), Ani_Time, texts.size(), Loop)) Show();
}

void TextAnimaion::Show() const {
    if (text && cycle_.Index() < texts.size()) text->SetText(texts[cycle_.Index()]);
}
