/*
 * Builds both looks in the constructor and afterwards only swaps which one is active, so a change
 * of state repaints nothing.
 */
#include "presentation/OnOffUI.h"

#include "engine/ui/Image.h"
#include "presentation/UiTheme.h"

namespace {

constexpr engine::Vec2 kSwitchSize{200.0f, 96.0f};
constexpr float kKnobInset = 10.0f;

engine::Node& AddSwitch(engine::Node& parent, const char* name, bool on) {
    engine::Image& track = parent.AddChild<engine::Image>(name);
    track.SetRect(engine::RectTransform::Stretched());
    // Half the height, 48, rounds the short ends into full half circles.
    track.SetRoundedFill(kSwitchSize.y * 0.5f);
    track.SetColor(on ? UiTheme::kToggleOn : UiTheme::kToggleOff);
    track.SetOutline(UiTheme::kPanelEdge, 5.0f);
    track.SetRaycastTarget(false);
    // The wide inset is on the knob's side: the knob and its inset take 10 + 76 = 86, so 96 leaves
    // a gap of 10. The text keeps 200 - 96 - 18 = 86.
    UiTheme::AddText(track, engine::RectTransform::Stretched(on ? 18.0f : 96.0f, 0, on ? 96.0f : 18.0f, 0),
                     on ? "ON" : "OFF", UiTheme::kSmallSize,
                     on ? UiTheme::kToggleOnText : UiTheme::kToggleOffText, true)
        .Style()
        .wrap = false;
    const float knob = kSwitchSize.y - 2 * kKnobInset;
    engine::Image& dot = track.AddChild<engine::Image>("Knob");
    // Pinned to the right end for on and the left for off, with the inset pointing inwards: the
    // knob covers 114 to 190 or 10 to 86.
    dot.SetRect(engine::RectTransform::Pinned({on ? 1.0f : 0.0f, 0.5f}, {on ? -kKnobInset : kKnobInset, 0.0f},
                                              {knob, knob}));
    dot.SetRoundedFill(knob * 0.5f);
    dot.SetColor(engine::Color::White());
    dot.SetOutline(UiTheme::kPanelEdge, 4.0f);
    dot.SetRaycastTarget(false);
    return track;
}

}  // namespace

OnOffUI::OnOffUI(std::string name) : Node(std::move(name)) {
    Rect().sizeDelta = kSwitchSize;
    OnObj = &AddSwitch(*this, "On", true);
    OffObj = &AddSwitch(*this, "Off", false);
    // Both looks exist by now; this hides one of them, so a new indicator reads off until told
    // otherwise.
    Setting(false);
}

void OnOffUI::Setting(bool _Flag) {
    if (OnObj) OnObj->SetActive(_Flag);
    if (OffObj) OffObj->SetActive(!_Flag);
}
