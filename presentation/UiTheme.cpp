/*
 * Builds the shared pieces of a popup as child nodes and returns references to them, which the
 * parent node goes on owning. A popup is put together from back to front: AddDim, then AddPanel on
 * the same node, then title, texts and buttons on the panel. AddMessagePanel runs that sequence
 * for the common case and leaves the bottom free for AddRowButton. Positions count upwards, so a
 * negative y from a top anchor lies below that edge.
 */
#include "presentation/UiTheme.h"

#include "presentation/OnOffUI.h"

#include <algorithm>

using engine::Color;
using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr float kPanelRadius = 44.0f;
constexpr float kEdgeWidth = 6.0f;
constexpr float kTitleHeight = 132.0f;
constexpr float kShadowDrop = 14.0f;
constexpr Vec2 kShadowSpread{8.0f, 8.0f};  // the shadow is this much larger than its panel
// Links AddPanel to SetPanelSize, which finds the shadow by this name.
constexpr const char* kShadowName = "PanelShadow";

struct ButtonColors {
    Color fill;
    Color text;
};

ButtonColors ColorsFor(UiTheme::ButtonKind kind) {
    switch (kind) {
        case UiTheme::ButtonKind::Primary:
            return {UiTheme::kPrimary, UiTheme::kPrimaryText};
        case UiTheme::ButtonKind::Secondary:
            return {UiTheme::kSecondary, UiTheme::kSecondaryText};
        case UiTheme::ButtonKind::Danger:
            return {UiTheme::kDanger, UiTheme::kDangerText};
    }
    // Reached only by a value outside the enumerators; it keeps the function from ending without a
    // result.
    return {UiTheme::kPrimary, UiTheme::kPrimaryText};
}

}  // namespace

// Call it before AddPanel, so that the shade lies behind the panel rather than over it.
engine::Image& UiTheme::AddDim(engine::Node& popup) {
    engine::Image& dim = popup.AddChild<engine::Image>("Dim");
    dim.SetRect(RectTransform::Stretched());
    dim.SetColor(kDim);
    return dim;
}

engine::Image& UiTheme::AddPanel(engine::Node& popup, Vec2 size) {
    engine::Image& shadow = popup.AddChild<engine::Image>(kShadowName);
    // For an 880 x 620 panel the shadow is 888 x 628 and sits 14 lower: it shows 18 units below
    // the panel and 4 at each side, and stays hidden at the top.
    shadow.SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0.0f, -kShadowDrop}, size + kShadowSpread));
    // The shadow reaches 4 units further on each side, so a radius larger by 4 keeps its corners
    // parallel to the panel's.
    shadow.SetRoundedFill(kPanelRadius + 4.0f);
    shadow.SetColor(Color{0, 0, 0, 90});
    shadow.SetRaycastTarget(false);

    engine::Image& panel = popup.AddChild<engine::Image>("Panel");
    panel.SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0.0f, 0.0f}, size));
    panel.SetRoundedFill(kPanelRadius);
    panel.SetColor(kPanel);
    panel.SetOutline(kPanelEdge, kEdgeWidth);
    return panel;
}

// Only the panel and its shadow are resized. A title keeps the width AddTitle worked out from the
// earlier size, so set the size first where that matters.
void UiTheme::SetPanelSize(engine::Image& panel, Vec2 size) {
    panel.Rect().sizeDelta = size;
    const engine::Node* popup = panel.Parent();
    if (!popup) return;
    // AddPanel puts the shadow right behind its panel.
    const auto& children = popup->Children();
    // Starts at 1 because each step looks at the sibling before; the name check leaves any other
    // neighbour alone.
    for (size_t i = 1; i < children.size(); ++i) {
        if (children[i].get() == &panel && children[i - 1]->Name() == kShadowName) {
            children[i - 1]->Rect().sizeDelta = size + kShadowSpread;
        }
    }
}

engine::Label& UiTheme::AddTitle(engine::Image& panel, std::string text) {
    // A plaque riding on the panel's top edge, half above it, as game popups wear their title.
    const float width = std::min(panel.Rect().sizeDelta.x - 160.0f, 640.0f);
    engine::Image& plaque = panel.AddChild<engine::Image>("Title");
    plaque.SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0.0f, 0.0f}, {width, kTitleHeight}));
    // The centre pivot on the top edge puts 66 of the 132 units above the panel.
    plaque.Rect().pivot = {0.5f, 0.5f};
    plaque.SetRoundedFill(kTitleHeight * 0.5f);
    plaque.SetColor(kTitleBand);
    plaque.SetOutline(kPanelEdge, kEdgeWidth);
    plaque.SetRaycastTarget(false);
    engine::Label& title = AddText(plaque, RectTransform::Stretched(24, 0, 24, 0), std::move(text),
                                   kTitleSize, kTitleText, true);
    title.Style().wrap = false;
    title.Style().shadowOffset = {0.0f, -4.0f};
    title.Style().shadowColor = Color{30, 16, 60, 150};
    return title;
}

engine::Label& UiTheme::AddText(engine::Node& parent, const RectTransform& rect, std::string text, float size,
                                Color color, bool bold) {
    engine::Label& label = parent.AddChild<engine::Label>("Text", std::move(text));
    label.SetRect(rect);
    label.SetFontSize(size);
    label.SetColor(color);
    label.Style().weight = bold ? engine::FontWeight::Bold : engine::FontWeight::Regular;
    label.Style().lineSpacing = 1.25f;
    return label;
}

engine::Button& UiTheme::AddButton(engine::Node& parent, const RectTransform& rect, std::string text,
                                   ButtonKind kind, std::string name) {
    const ButtonColors colors = ColorsFor(kind);
    // The text is copied for the node name here because the label below still needs it.
    engine::Button& button = parent.AddChild<engine::Button>(name.empty() ? text : std::move(name));
    button.SetRect(rect);
    // Half the height gives fully round ends, so `rect` has to carry its height in sizeDelta.
    button.SetRoundedFill(rect.sizeDelta.y * 0.5f);
    button.SetColor(colors.fill);
    button.SetOutline(kPanelEdge, 5.0f);
    engine::Label& label = AddText(button, RectTransform::Stretched(12, 0, 12, 6), std::move(text),
                                   kButtonTextSize, colors.text, true);
    label.Style().wrap = false;
    return button;
}

engine::Image& UiTheme::AddMessagePanel(engine::Node& popup, std::string title, std::string message,
                                        engine::Label** messageLabel) {
    AddDim(popup);
    engine::Image& panel = AddPanel(popup, {880.0f, 620.0f});
    AddTitle(panel, std::move(title));
    // The 220 units kept free at the bottom clear the button row, which ends at 64 + 128 = 192;
    // the 100 at the top clear the lower half of the title.
    engine::Label& text = AddText(panel, RectTransform::Stretched(60, 220, 60, 100), std::move(message));
    if (messageLabel) *messageLabel = &text;
    return panel;
}

engine::Button& UiTheme::AddRowButton(engine::Image& panel, int slot, std::string text, ButtonKind kind,
                                      std::string name) {
    // A pair spans -360 to -20 and 20 to 360, leaving a gap of 40 in the middle. Any slot above 0
    // counts as the right one.
    const float x = slot < 0 ? 0.0f : (slot == 0 ? -190.0f : 190.0f);
    const float width = slot < 0 ? 420.0f : 340.0f;
    return AddButton(panel, RectTransform::Pinned({0.5f, 0.0f}, {x, 64.0f}, {width, kButtonHeight}),
                     std::move(text), kind, std::move(name));
}

engine::Button& UiTheme::AddToggleRow(engine::Image& panel, float top, std::string caption,
                                      OnOffUI*& toggle) {
    constexpr Vec2 kRowSize{760.0f, 140.0f};
    // The caption names the node and is copied here, then moved into the label.
    engine::Button& row = panel.AddChild<engine::Button>(caption);
    row.SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -top}, kRowSize));
    row.SetRoundedFill(36.0f);
    row.SetColor(kRow);
    // The wide right inset keeps the caption clear of the switch.
    AddText(row, RectTransform::Stretched(44, 0, 260, 0), std::move(caption), kBodySize, kText, true)
        .Style()
        .align = engine::TextAlign::Left;
    toggle = &row.AddChild<OnOffUI>();
    toggle->Rect().anchorMin = toggle->Rect().anchorMax = toggle->Rect().pivot = {1.0f, 0.5f};
    toggle->Rect().anchoredPosition = {-36.0f, 0.0f};
    return row;
}

engine::Button& UiTheme::AddCloseButton(engine::Image& panel) {
    constexpr float kSize = 104.0f;
    engine::Button& close = panel.AddChild<engine::Button>("Close");
    close.SetRect(RectTransform::Pinned({1.0f, 1.0f}, {24.0f, 24.0f}, {kSize, kSize}));
    close.Rect().pivot = {0.5f, 0.5f};
    // Measured to the button's centre now that the pivot has moved: 28 units inside both edges
    // with a radius of 52, so the circle hangs 24 over the corner.
    close.Rect().anchoredPosition = {-28.0f, -28.0f};
    close.SetRoundedFill(kSize * 0.5f);
    close.SetColor(kDanger);
    close.SetOutline(kPanelEdge, 6.0f);
    // A cross of two bars rather than a letter: it stays centred and crisp whatever the font.
    for (const float angle : {45.0f, -45.0f}) {
        engine::Image& bar = close.AddChild<engine::Image>("Cross");
        bar.SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0.0f, 0.0f}, {52.0f, 12.0f}));
        bar.Rect().rotation = angle;
        bar.SetColor(kDangerText);
        // Presses on the cross go to the button beneath it.
        bar.SetRaycastTarget(false);
    }
    return close;
}

engine::Label& UiTheme::AddAccountBox(engine::Image& panel, float top) {
    engine::Image& box = panel.AddChild<engine::Image>("Account");
    box.SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -top}, {760.0f, 170.0f}));
    box.SetRoundedFill(30.0f);
    box.SetColor(kPanel);
    box.SetOutline(kSecondary, 4.0f);
    box.SetRaycastTarget(false);
    engine::Label& caption =
        AddText(box, RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -18.0f}, {700.0f, 50.0f}), "계정 아이디",
                kSmallSize, kSubtleText, true);
    caption.Style().wrap = false;
    // Starts empty, for the caller to fill in. The caption ends 18 + 50 = 68 units below the top
    // of the box, and this text begins at 70.
    return AddText(box, RectTransform::Stretched(30, 14, 30, 70), "", kSmallSize, kText);
}
