/*
 * Shows a job's ending texts and pictures page by page, then hands over to the results. Open
 * resets the page index and picks the clear or the fail story, a press on the full-screen page
 * button advances the index, and ShowPage draws that page or, when none is left, swaps the hint
 * for the results button. Both visible buttons and Close end in SkipBtn.
 */
#include "presentation/EndStoryPopup.h"

#include "catalogue/JobData.h"
#include "controller/StageGameManager.h"
#include "presentation/StoryPopup.h"
#include "presentation/UiTheme.h"

using engine::RectTransform;

EndStoryPopup::EndStoryPopup(std::string name) : PopupBase(std::move(name)) {
    SetRect(RectTransform::Stretched());
    engine::Image& shade = AddChild<engine::Image>("Backdrop");
    shade.SetRect(RectTransform::Stretched());
    shade.SetColor(engine::Color::Hex(0x120A2E));
    auto& page = AddChild<engine::Button>("Page");
    page.SetRect(RectTransform::Stretched());
    page.SetColor(engine::Color{0, 0, 0, 0});
    page.onClick.AddListener([this] { NextBtn(); });
    Stroy_Image = &AddChild<engine::Image>("Stroy_Image");
    Stroy_Image->SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0.0f, 260.0f}, {560.0f, 560.0f}));
    Stroy_Image->SetPreserveAspect(true);
    Stroy_Image->SetRaycastTarget(false);
    Story_Text =
        &UiTheme::AddText(*this, RectTransform::Pinned({0.5f, 0.5f}, {0.0f, -260.0f}, {900.0f, 420.0f}), "",
                          52.0f, engine::Color::White());
    Story_Text->SetRaycastTarget(false);
    PageHint = &StoryPopup::AddPageHint(*this);
    engine::Button& skip =
        UiTheme::AddButton(*this, RectTransform::Pinned({1.0f, 1.0f}, {-150.0f, -110.0f}, {240.0f, 110.0f}),
                           "건너뛰기", UiTheme::ButtonKind::Secondary, "SkipButton");
    skip.onClick.AddListener([this] { SkipBtn(); });
    engine::Button& next =
        UiTheme::AddButton(*this, RectTransform::Pinned({0.5f, 0.0f}, {0.0f, 200.0f}, {520.0f, 128.0f}),
                           "결과 보기", UiTheme::ButtonKind::Primary, "PrimaryButton");
    next.onClick.AddListener([this] { SkipBtn(); });
    ButtonObj = &next;
    // Uses both ButtonObj and PageHint, so it comes after they are set.
    ShowButton(false);
}

void EndStoryPopup::ShowButton(bool shown) {
    ButtonObj->SetActive(shown);
    PageHint->SetActive(!shown);
}

void EndStoryPopup::Open(bool _ClearFlag) {
    index = 0;
    ClearFlag = _ClearFlag;
    // ShowPage only ever turns the button on, so it is hidden first; otherwise a second opening
    // would start with it still showing.
    ShowButton(false);
    ShowPage();
    PopupBase::Open();
}

void EndStoryPopup::NextBtn() {
    ++index;
    ShowPage();
}

void EndStoryPopup::ShowPage() {
    const auto& jobs = StageGameManager::JobDatas();
    const auto found = jobs.find(StageGameManager::AccessGameData().NowJob);
    if (found == jobs.end()) {
        ShowButton(true);
        return;
    }
    const JobData& job = found->second;
    const std::vector<std::string>& texts = ClearFlag ? job.End_Clear_Stroys : job.End_Fail_Stroys;
    const std::vector<ImageRef>& pictures = ClearFlag ? job.End_Clear_StroyImages : job.End_Fail_StroyImages;
    const auto i = static_cast<size_t>(index);
    // With three texts, index 2 is the last page and already shows the button; a further press
    // makes it 3, which stops here and leaves that page on screen. An empty story stops here at
    // once.
    if (i >= texts.size()) {
        ShowButton(true);
        return;
    }
    // A page without its picture shows its text alone.
    const bool picture = i < pictures.size() && !pictures[i].IsNone();
    Stroy_Image->SetActive(picture);
    if (picture) Stroy_Image->SetSprite(pictures[i].text);
    Story_Text->SetText(texts[i]);
    if (i + 1 >= texts.size()) ShowButton(true);
}

void EndStoryPopup::SkipBtn() {
    if (!IsOpen()) return;
    // Names the base Close because this class's own Close leads back here and would recurse while
    // the popup is open. The check above keeps a repeated press from opening the results twice.
    PopupBase::Close();
    if (OpenResults) OpenResults();
}
