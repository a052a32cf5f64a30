/*
 * Builds the common widgets of the screens from the shared palette. Each function adds one node
 * under the given parent, styles it and returns a reference, so the caller can adjust it further
 * or attach a listener. The gold button builds its caption through AddLabel; the round button
 * carries a picture instead.
 */
#include "presentation/SceneStyle.h"

using engine::RectTransform;

engine::Image& AddBackground(engine::Node& root) {
    auto& sky = root.AddChild<engine::Image>("Background");
    sky.SetRect(RectTransform::Stretched());
    sky.SetGradient(palette::kSkyTop, palette::kSkyBottom);
    // Moved to the front of the child list so that it lies behind everything else, even when root
    // already has children.
    sky.SetSiblingIndex(0);
    return sky;
}

engine::Image& AddPanel(engine::Node& parent, std::string name, const RectTransform& rect, float radius) {
    auto& panel = parent.AddChild<engine::Image>(std::move(name));
    panel.SetRect(rect);
    panel.SetRoundedFill(radius);
    panel.SetColor(palette::kPanel);
    panel.SetOutline(palette::kPanelEdge, 6.0f);
    return panel;
}

engine::Button& AddGoldButton(engine::Node& parent, std::string name, const std::string& text,
                              const RectTransform& rect, float fontSize) {
    auto& button = parent.AddChild<engine::Button>(std::move(name));
    button.SetRect(rect);
    // Half the height as radius makes the short ends full half circles: a height of 120 gives 60.
    button.SetRoundedFill(rect.sizeDelta.y * 0.5f);
    button.SetColor(palette::kGold);
    button.SetOutline(engine::Color::Hex(0xFFE7A0), 5.0f);
    button.SetDropShadow(palette::kGoldDeep, {0.0f, -14.0f});  // the raised edge under the face
    auto& label = AddLabel(button, "Label", text, fontSize, palette::kInk, engine::FontWeight::Bold);
    label.Rect().anchoredPosition.y = 4.0f;  // optical centre: Korean glyphs sit high in their box
    return button;
}

engine::Button& AddRoundButton(engine::Node& parent, std::string name, const std::string& sprite,
                               const RectTransform& rect, engine::Vec2 pictureSize) {
    auto& button = parent.AddChild<engine::Button>(std::move(name));
    button.SetRect(rect);
    // The radius comes from the height alone, so the button is a circle only when rect is as wide
    // as it is high; a wider one becomes a pill.
    button.SetRoundedFill(rect.sizeDelta.y * 0.5f);
    button.SetColor(palette::kPanelEdge);
    button.SetOutline(engine::Color::Hex(0x6C5BB0), 4.0f);
    auto& icon = button.AddChild<engine::Image>("Icon");
    icon.SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, pictureSize));
    icon.SetSprite(sprite);
    return button;
}

// The label fills its parent until the caller changes its rect, as AddGoldButton does to nudge its
// caption.
engine::Label& AddLabel(engine::Node& parent, std::string name, std::string text, float fontSize,
                        engine::Color color, engine::FontWeight weight) {
    auto& label = parent.AddChild<engine::Label>(std::move(name), std::move(text));
    label.SetRect(RectTransform::Stretched());
    label.Style().fontSize = fontSize;
    label.Style().color = color;
    label.Style().weight = weight;
    return label;
}
