/*
 * Plays the opening story of the run's job as a small state machine over index and closing_. Open
 * resets both and shows the first page, and each press advances index until the pictures run out,
 * when ShowPage starts the timed closing view. The end of that sequence and the skip button both
 * arrive at Finish, the one place that records the story as seen and hides the popup. The job is
 * looked up afresh for each page, so the run's NowJob has to be set before opening.
 */
#include "presentation/StoryPopup.h"

#include "catalogue/JobData.h"
#include "controller/StageGameManager.h"
#include "persistence/DataManager.h"
#include "presentation/UiTheme.h"

using engine::RectTransform;

namespace {

// Gives null when the job table has no entry for the run's job; callers treat that as a story
// without pages or texts.
const JobData* RunJob() {
    const auto& jobs = StageGameManager::JobDatas();
    const auto found = jobs.find(StageGameManager::AccessGameData().NowJob);
    return found == jobs.end() ? nullptr : &found->second;
}

}  // namespace

StoryPopup::StoryPopup(engine::Scheduler& scheduler, std::string name)
    : PopupBase(std::move(name)), scheduler_(scheduler) {
    SetRect(RectTransform::Stretched());
    engine::Image& shade = AddChild<engine::Image>("Backdrop");
    shade.SetRect(RectTransform::Stretched());
    shade.SetColor(engine::Color::Hex(0x120A2E));

    StoryObj = &AddChild<engine::Node>("StoryObj");
    StoryObj->SetRect(RectTransform::Stretched());
    // The whole page turns it, as a storybook does.
    auto& page = StoryObj->AddChild<engine::Button>("Page");
    page.SetRect(RectTransform::Stretched());
    // Fully transparent, so the button covers the page without hiding the backdrop.
    page.SetColor(engine::Color{0, 0, 0, 0});
    page.onClick.AddListener([this] { NextBtn(); });
    Stroy_Image = &StoryObj->AddChild<engine::Image>("Stroy_Image");
    Stroy_Image->SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0.0f, 260.0f}, {560.0f, 560.0f}));
    Stroy_Image->SetPreserveAspect(true);
    // The picture, like the text and the hint below, is no raycast target, so a press on it
    // reaches the page button.
    Stroy_Image->SetRaycastTarget(false);
    Story_Text =
        &UiTheme::AddText(*StoryObj, RectTransform::Pinned({0.5f, 0.5f}, {0.0f, -260.0f}, {900.0f, 420.0f}),
                          "", 52.0f, engine::Color::White());
    Story_Text->SetRaycastTarget(false);
    AddPageHint(*StoryObj);
    // A child of the popup and not of StoryObj, so it remains when the closing view hides StoryObj
    // and the fade can be skipped too.
    engine::Button& skip =
        UiTheme::AddButton(*this, RectTransform::Pinned({1.0f, 1.0f}, {-150.0f, -110.0f}, {240.0f, 110.0f}),
                           "건너뛰기", UiTheme::ButtonKind::Secondary, "SkipButton");
    skip.onClick.AddListener([this] { SkipBtn(); });

    EndObj = &AddChild<engine::Node>("EndObj");
    EndObj->SetRect(RectTransform::Stretched());
    End_Text = &UiTheme::AddText(*EndObj, RectTransform::Pinned({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 500.0f}),
                                 "", 60.0f, engine::Color::White(), true);
    EndObj->SetActive(false);
}

engine::Label& StoryPopup::AddPageHint(engine::Node& parent) {
    engine::Label& hint = UiTheme::AddText(
        parent, RectTransform::Pinned({0.5f, 0.0f}, {0.0f, 150.0f}, {900.0f, 60.0f}),
        "화면을 누르면 다음 장으로 넘어갑니다", UiTheme::kSmallSize, engine::Color::Hex(0xCFC4E0));
    hint.SetRaycastTarget(false);
    return hint;
}

void StoryPopup::Open() {
    // A closing sequence left from an earlier opening would otherwise run on and finish the story
    // just opened.
    tasks_.StopAll();
    closing_ = false;
    index = 0;
    StoryObj->SetActive(true);
    EndObj->SetActive(false);
    ShowPage();
    PopupBase::Open();
}

void StoryPopup::NextBtn() {
    // While the closing view runs, another press would go past the pages again and start a second
    // sequence.
    if (closing_) return;
    ++index;
    ShowPage();
}

void StoryPopup::ShowPage() {
    const JobData* job = RunJob();
    const size_t pages = job ? job->StartStroyImages.size() : 0;
    // Pictures alone decide the page count: with three, index 0 to 2 are pages and 3 starts the
    // closing view. With no job or no pictures, the closing view starts at once.
    if (static_cast<size_t>(index) < pages) {
        const ImageRef& picture = job->StartStroyImages[static_cast<size_t>(index)];
        Stroy_Image->SetSprite(picture.IsNone() ? "" : picture.text);
        Stroy_Image->SetActive(!picture.IsNone());
        // An authored story may have fewer texts than pictures; such a page shows its picture alone.
        const auto i = static_cast<size_t>(index);
        Story_Text->SetText(i < job->StartStroys.size() ? job->StartStroys[i] : std::string());
        StoryObj->SetActive(true);
        EndObj->SetActive(false);
        return;
    }
    closing_ = true;
    scheduler_.Start(tasks_, EndSequence());
}

engine::Task StoryPopup::EndSequence() {
    const JobData* job = RunJob();
    End_Text->SetText(job && !job->StartStroys.empty() ? job->StartStroys.back() : std::string());
    // Restores full opacity, which an earlier fade may have left at zero.
    End_Text->SetColor(engine::Color::White());
    StoryObj->SetActive(false);
    EndObj->SetActive(true);
    co_await engine::Wait(kEndHoldSeconds);
    float progress = 0.0f;
    while (progress < 1.0f) {
        const float dt = co_await engine::NextFixedStep();
        // Progress grows by the step time itself, so the fade lasts one second; a quarter of the
        // way through, alpha is 255 * 0.75, cut to 191.
        progress = std::min(1.0f, progress + dt);
        End_Text->SetColor(engine::Color{255, 255, 255, static_cast<uint8_t>(255.0f * (1.0f - progress))});
    }
    co_await engine::Wait(kEndAfterSeconds);
    Finish();
}

void StoryPopup::SkipBtn() {
    // The back key also arrives here through Close, so a popup that is already closed must not
    // mark and save again.
    if (!IsOpen()) return;
    // Stops the closing sequence first, or it would reach Finish a second time later.
    tasks_.StopAll();
    Finish();
}

void StoryPopup::Finish() {
    closing_ = false;
    StageGameData& run = StageGameManager::AccessGameData();
    PlayerData& profile = StageGameManager::AccessPlayerData();
    // The flag is set before saving so that the saved profile contains it.
    profile.ShowJobStoryFlags(run.NowJob);
    DataManager::SaveLocalPlayerData();
    // Named explicitly, because this class's own Close calls SkipBtn, which would come back here
    // without end while the popup is open.
    PopupBase::Close();
}
