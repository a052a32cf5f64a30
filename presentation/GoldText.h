#pragma once
// One pooled gold label of the counter's presentation: a rich-text amount ("<coin> 12") that
// rises over its slot and flies into the gold counter.

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node.h"
#include "slot/UpGoldClass.h"

class GoldText : public engine::Node {
public:
    static constexpr float kFontSize = 58.0f;

    explicit GoldText(std::string name = "GoldText");

    engine::Label* text = nullptr;
    engine::Image* plate = nullptr;  // the cream pill behind the amount
    engine::RectTransform& rect() { return Rect(); }

    // Prepares the label for one entry: its amount, transparent, above its start, shown only
    // when the entry is shown.
    void Setting(const UpGoldClass& _Class);
    // The label's colour; its pill and outline follow the colour's opacity, so a fading label
    // fades whole.
    void SetColor(engine::Color color);
    void SetPosition(engine::Vec2 position) { Rect().anchoredPosition = position; }
};
