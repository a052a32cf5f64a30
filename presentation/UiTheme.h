#pragma once
// The look shared by every popup: the game's palette (night violet, gold, cream and ruby, taken
// from the scenes' SceneStyle) on cream panels: gold for the action the player most likely wants,
// lavender for the way back, ruby for what cannot be undone. And the few builders that put
// panels, titles, texts and buttons together the same way everywhere. Sizes are canvas units of
// the 1080 x 1920 reference canvas.

#include "engine/media/Color.h"
#include "engine/media/Geometry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node.h"
#include "presentation/SceneStyle.h"

#include <string>

class OnOffUI;

class UiTheme {
public:
    static constexpr engine::Color kDim{12, 8, 24, 170};  // behind an open popup
    static constexpr engine::Color kPanel = palette::kCream;
    static constexpr engine::Color kPanelEdge = engine::Color::Hex(0x3B2A55);
    static constexpr engine::Color kTitleBand = engine::Color::Hex(0x6A4C9C);
    static constexpr engine::Color kTitleText = engine::Color::Hex(0xFFFFFF);
    static constexpr engine::Color kText = engine::Color::Hex(0x3B2A55);
    // Every text colour here reads at 4.5 : 1 or better on what it is drawn on (ContrastTest).
    static constexpr engine::Color kSubtleText = engine::Color::Hex(0x5A4E74);
    static constexpr engine::Color kRow = engine::Color::Hex(0xF2E2C0);
    static constexpr engine::Color kPrimary = palette::kGold;
    static constexpr engine::Color kPrimaryText = palette::kInk;
    static constexpr engine::Color kSecondary = engine::Color::Hex(0xCFC4E0);
    static constexpr engine::Color kSecondaryText = engine::Color::Hex(0x3B2A55);
    static constexpr engine::Color kDanger = palette::kRubyDeep;
    static constexpr engine::Color kDangerText = engine::Color::Hex(0xFFFFFF);
    static constexpr engine::Color kDangerDeep = engine::Color::Hex(0xB0202A);  // ruby text on cream
    static constexpr engine::Color kToggleOn = engine::Color::Hex(0x267A40);
    static constexpr engine::Color kToggleOff = engine::Color::Hex(0xB7AFC4);
    static constexpr engine::Color kToggleOnText = engine::Color::Hex(0xFFFFFF);
    static constexpr engine::Color kToggleOffText = engine::Color::Hex(0x3B2A55);

    static constexpr float kTitleSize = 58.0f;
    static constexpr float kBodySize = 46.0f;
    static constexpr float kButtonTextSize = 48.0f;
    static constexpr float kSmallSize = 36.0f;
    static constexpr float kButtonHeight = 128.0f;

    enum class ButtonKind { Primary, Secondary, Danger };

    // The full-screen shade that dims the game and swallows presses meant for what lies behind.
    static engine::Image& AddDim(engine::Node& popup);
    // The rounded panel in the middle of the screen, with a dark edge and a soft drop shadow.
    static engine::Image& AddPanel(engine::Node& popup, engine::Vec2 size);
    // A new size for a panel made by AddPanel (it stays centred), its shadow following.
    static void SetPanelSize(engine::Image& panel, engine::Vec2 size);
    // A title band across the top of a panel.
    static engine::Label& AddTitle(engine::Image& panel, std::string text);
    // A text placed in `rect` of its parent.
    static engine::Label& AddText(engine::Node& parent, const engine::RectTransform& rect, std::string text,
                                  float size = kBodySize, engine::Color color = kText, bool bold = false);
    // The button's node is named `name`, or after its text when no name is given.
    static engine::Button& AddButton(engine::Node& parent, const engine::RectTransform& rect,
                                     std::string text, ButtonKind kind, std::string name = {});

    // The usual small popup: dim, panel, title and a message above a row of buttons.
    // `messageLabel`, when given, receives the message's label (for a popup that words it later).
    static engine::Image& AddMessagePanel(engine::Node& popup, std::string title, std::string message,
                                          engine::Label** messageLabel = nullptr);
    // A button in the bottom row of a message panel: `slot` 0 is the left of two, 1 the right of two,
    // -1 a single centred one. The node is named as AddButton names it.
    static engine::Button& AddRowButton(engine::Image& panel, int slot, std::string text, ButtonKind kind,
                                        std::string name = {});

    // An option row of a panel, `top` units below its top edge: the caption on the left, an on/off
    // switch on the right; pressing anywhere on the row presses the returned button.
    static engine::Button& AddToggleRow(engine::Image& panel, float top, std::string caption,
                                        OnOffUI*& toggle);
    // A round close button in the panel's top right corner.
    static engine::Button& AddCloseButton(engine::Image& panel);
    // The account line of the option popups: a caption and the label that shows the user id.
    static engine::Label& AddAccountBox(engine::Image& panel, float top);
};
