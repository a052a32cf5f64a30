/*
 * Builds the labels and progress bar of a quest once and refills them for each quest shown.
 * Build() hangs the nodes under the caller's box and returns a plain set of pointers to them; the
 * node tree keeps the nodes, so the face can be copied but must not be used after they are gone.
 * Show() writes the texts and passes the numbers to ShowProgress(), which can also be called alone
 * when only the count moves.
 */
#include "presentation/QuestFace.h"

#include <algorithm>
#include <string>

#include "controller/StageGameManager.h"
#include "presentation/UiTheme.h"
#include "progression/QuestData.h"

using engine::RectTransform;

QuestFace QuestFace::Build(engine::Node& box, engine::Node& descriptionParent, float fillWidth,
                           const RectTransform& progressRect) {
    QuestFace face;
    // Kept because ShowProgress() needs the full length to work out the filled part.
    face.fillWidth = fillWidth;
    face.NameText =
        &UiTheme::AddText(box, RectTransform::Pinned({0.0f, 1.0f}, {30.0f, -30.0f}, {560.0f, 56.0f}), "",
                          44.0f, UiTheme::kText, true);
    face.NameText->Style().align = engine::TextAlign::Left;
    face.NameText->Style().wrap = false;
    face.PlusEXPText =
        &UiTheme::AddText(box, RectTransform::Pinned({1.0f, 1.0f}, {-30.0f, -30.0f}, {260.0f, 56.0f}), "",
                          38.0f, UiTheme::kDangerDeep, true);
    face.PlusEXPText->Style().align = engine::TextAlign::Right;
    face.DescriptionText = &UiTheme::AddText(descriptionParent, RectTransform::Stretched(), "", 34.0f);
    face.DescriptionText->Style().align = engine::TextAlign::Left;
    face.DescriptionText->Style().verticalAlign = engine::TextVerticalAlign::Top;
    // The catalogue's tag colours are made to read on the box.
    face.DescriptionText->Style().readableOn = UiTheme::kRow;
    // Its item pictures are pressed to read what the item is: larger than the words around them.
    face.DescriptionText->Style().spriteScale = kDescriptionPictureScale;

    engine::Image& track = box.AddChild<engine::Image>("ProgressTrack");
    track.SetRect(RectTransform::Pinned({0.0f, 0.0f}, {30.0f, 35.0f}, {fillWidth, kBarHeight}));
    // Half the bar's height, 15 of 30, gives fully round ends; the fill uses the same radius to
    // match its track.
    track.SetRoundedFill(kBarHeight * 0.5f);
    track.SetColor(UiTheme::kToggleOff);
    track.SetRaycastTarget(false);
    face.Progress_Fill = &track.AddChild<engine::Image>("Progress_Fill");
    face.Progress_Fill->SetRoundedFill(kBarHeight * 0.5f);
    face.Progress_Fill->SetColor(UiTheme::kToggleOn);
    face.Progress_Fill->SetRaycastTarget(false);
    face.ProgressText = &UiTheme::AddText(box, progressRect, "", 38.0f, UiTheme::kText, true);
    face.ProgressText->SetRaycastTarget(false);
    return face;
}

void QuestFace::Show(const QuestData& record, int32_t count) {
    NameText->SetText(record.Name);
    PlusEXPText->SetText("보상 " + std::to_string(record.PlusEXP) + "exp");
    DescriptionText->SetText(StageGameManager::CombineDescription(record.Description, true));
    ShowProgress(count, record.Target());
}

void QuestFace::ShowProgress(int32_t count, int32_t target) {
    // Only the bar is clamped, not the label. With a width of 440, 3 of 4 fills 330, while 7 of 5
    // fills 440 and still reads "7/5". The test on target keeps a target of 0 from dividing.
    const float fraction =
        target > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(target), 0.0f, 1.0f) : 0.0f;
    Progress_Fill->SetRect(
        RectTransform::Pinned({0.0f, 0.5f}, {0.0f, 0.0f}, {fillWidth * fraction, kBarHeight}));
    // An empty bar is hidden rather than drawn as a rounded shape of no width.
    Progress_Fill->SetActive(fraction > 0.0f);
    ProgressText->SetText(std::to_string(count) + "/" + std::to_string(target));
}
