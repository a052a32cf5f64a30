/*
 * Lays out a caption and one button per game speed, with the current speed in the primary colours.
 * A press writes the setting first, and Refresh then reads it back, so the colours follow the
 * stored value.
 */
#include "presentation/SpeedOption.h"

#include "presentation/GameSettings.h"
#include "presentation/UiTheme.h"

using engine::RectTransform;

namespace {

constexpr engine::Vec2 kRowSize{760.0f, 140.0f};
constexpr engine::Vec2 kChoiceSize{118.0f, 96.0f};
constexpr float kChoiceStep = 132.0f;

std::string ChoiceText(int speed) {
    return std::to_string(speed) + "×";
}

}  // namespace

SpeedOption::SpeedOption(std::string name) : engine::Image(std::move(name)) {
    SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0.0f, 0.0f}, kRowSize));
    SetRoundedFill(36.0f);
    SetColor(UiTheme::kRow);
    UiTheme::AddText(*this, RectTransform::Stretched(44, 0, 420, 0), kCaption, UiTheme::kBodySize,
                     UiTheme::kText, true)
        .Style()
        .align = engine::TextAlign::Left;
    for (size_t i = 0; i < choices_.size(); ++i) {
        const int speed = GameSettings::kSpeeds[i];
        // Counts back from the right edge: the last button ends at -36, the one before it at -168.
        // With a width of 118 and a step of 132, 14 units stay between them.
        const float x = -36.0f - float(choices_.size() - 1 - i) * kChoiceStep;
        engine::Button& choice =
            UiTheme::AddButton(*this, RectTransform::Pinned({1.0f, 0.5f}, {x, 0.0f}, kChoiceSize),
                               ChoiceText(speed), UiTheme::ButtonKind::Secondary);
        // Makes x the button's right edge rather than another point of it.
        choice.Rect().pivot = {1.0f, 0.5f};
        choice.onClick.AddListener([this, speed] { Choose(speed); });
        choices_[i] = &choice;
    }
    Refresh();
}

void SpeedOption::Refresh() {
    const int speed = GameSettings::Instance().Speed();
    for (size_t i = 0; i < choices_.size(); ++i) {
        // A stored speed that matches no entry leaves every button in the secondary colours.
        const bool chosen = GameSettings::kSpeeds[i] == speed;
        choices_[i]->SetColor(chosen ? UiTheme::kPrimary : UiTheme::kSecondary);
        if (auto* label = choices_[i]->FindInTree<engine::Label>())
            label->SetColor(chosen ? UiTheme::kPrimaryText : UiTheme::kSecondaryText);
    }
}

void SpeedOption::Choose(int speed) {
    GameSettings::Instance().SetSpeed(speed);
    Refresh();
}
