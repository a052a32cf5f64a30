/*
 * Plays the end of a run as one coroutine: it lists the experience earned line by line, pays it
 * into the profile, saves, and then runs the level bar. Open() starts Sequence(), which waits in
 * turn on the quest popup, TypeLine() and BarAnimation(). GoFlag is false until the end and holds
 * back the collection and main menu buttons. After the first grant the ads button can lead to
 * GrantAgain(), which pays the same total again and repeats the saving and the bar.
 */
#include "presentation/ResultPopup.h"

#include <algorithm>

#include "catalogue/BalanceManager.h"
#include "controller/StageGameManager.h"
#include "persistence/DataManager.h"
#include "presentation/InvenPopup.h"
#include "presentation/ResultQuestPopup.h"
#include "presentation/TutorialIndex.h"
#include "presentation/UiTheme.h"
#include "progression/RunResults.h"

using engine::RectTransform;

namespace {

constexpr float kPanelWidth = 1000.0f;
constexpr float kLineLeft = 70.0f;
constexpr float kBarWidth = 760.0f;

// One label is made for each of these, and Sequence() finds it by act, so any act that
// RunResults::ExperienceLines() can return must be listed here.
constexpr ExperienceAct kActs[] = {
    ExperienceAct::Item_Add, ExperienceAct::Item_Remove, ExperienceAct::Treasure_Add,
    ExperienceAct::Spin,     ExperienceAct::Tax,         ExperienceAct::Clear,
};

engine::Label& AddLine(engine::Image& panel, float top, float size, engine::Color color, bool bold = false) {
    engine::Label& label =
        UiTheme::AddText(panel, RectTransform::Pinned({0.0f, 1.0f}, {kLineLeft, -top}, {860.0f, 60.0f}), "",
                         size, color, bold);
    label.Style().align = engine::TextAlign::Left;
    label.Style().wrap = false;
    return label;
}

constexpr float kFirstLineTop = 150.0f;
constexpr float kLineStep = 70.0f;

// Shown lines stack from the top without gaps for the actions the run did not count.
void PlaceLine(engine::Label& label, int row) {
    // Row 0 lies at 150 and row 3 at 150 + 3 * 70 = 360.
    label.Rect().anchoredPosition = {kLineLeft, -(kFirstLineTop + kLineStep * static_cast<float>(row))};
}

const BalanceData& Balance() {
    return BalanceManager::Instance().BalanceData;
}

}  // namespace

ResultPopup::ResultPopup(engine::Scheduler& scheduler, std::string name)
    : PopupBase(std::move(name)), scheduler_(scheduler) {
    SetRect(RectTransform::Stretched());
    UiTheme::AddDim(*this);
    // Presses anywhere but the buttons end the bar animation.
    auto& press = AddChild<engine::PressTrigger>("Press");
    press.SetRect(RectTransform::Stretched());
    press.onDown = [this](const engine::PointerEvent&) { pressed_ = true; };
    engine::Image& panel = UiTheme::AddPanel(*this, {kPanelWidth, 1640.0f});
    UiTheme::AddTitle(panel, "결과");

    // The places of the text lines are provisional, as Sequence() moves the ones it shows. What
    // follows the total keeps its place: the level texts come out at 860.
    float top = 150.0f;
    for (const ExperienceAct act : kActs) {
        ExperienceTexts[act] = &AddLine(panel, top, 42.0f, UiTheme::kText);
        top += 70.0f;
    }
    QuestText = &AddLine(panel, top, 42.0f, UiTheme::kText);
    top += 70.0f;
    EXP_MultipleText = &AddLine(panel, top, 42.0f, UiTheme::kDangerDeep);
    top += 90.0f;
    TotalPlusEXPText = &AddLine(panel, top, 50.0f, UiTheme::kText, true);
    top += 130.0f;

    NowLevelText =
        &UiTheme::AddText(panel, RectTransform::Pinned({0.0f, 1.0f}, {120.0f, -top}, {300.0f, 60.0f}), "",
                          44.0f, UiTheme::kText, true);
    NextLevelText =
        &UiTheme::AddText(panel, RectTransform::Pinned({1.0f, 1.0f}, {-120.0f, -top}, {300.0f, 60.0f}), "",
                          44.0f, UiTheme::kText, true);
    top += 80.0f;
    engine::Image& track = panel.AddChild<engine::Image>("ExperienceTrack");
    track.SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -top}, {kBarWidth, 44.0f}));
    track.SetRoundedFill(22.0f);
    track.SetColor(UiTheme::kToggleOff);
    ExperienceFill = &track.AddChild<engine::Image>("ExperienceFill");
    ExperienceFill->SetRoundedFill(22.0f);
    ExperienceFill->SetColor(UiTheme::kPrimary);
    top += 70.0f;
    EXPText = &UiTheme::AddText(panel, RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -top}, {600.0f, 56.0f}), "",
                                40.0f, UiTheme::kText);
    top += 120.0f;

    AdsBtn = &UiTheme::AddButton(panel, RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -top}, {760.0f, 120.0f}),
                                 "광고 보고 경험치 2배", UiTheme::ButtonKind::Primary, "AdsButton");
    AdsBtn->onClick.AddListener([this] { PressAds(); });
    InvenBtn =
        &UiTheme::AddButton(panel, RectTransform::Pinned({0.0f, 0.0f}, {70.0f, 70.0f}, {400.0f, 120.0f}),
                            "보유 목록", UiTheme::ButtonKind::Secondary, "InvenButton");
    MainMenuBtn =
        &UiTheme::AddButton(panel, RectTransform::Pinned({1.0f, 0.0f}, {-70.0f, 70.0f}, {400.0f, 120.0f}),
                            "메인 메뉴", UiTheme::ButtonKind::Primary, "PrimaryButton");
    MainMenuBtn->onClick.AddListener([this] { GoMainMenu(); });

    // The members share their classes' names, so the leading :: is needed to reach the types.
    InvenPopup = &AddChild<::InvenPopup>("ResultInvenPopup");
    ResultQuestPopup = &AddChild<::ResultQuestPopup>();
}

void ResultPopup::Open() {
    // Stops a sequence still running from an earlier opening; two at once would write to the same
    // labels and both grant.
    tasks_.StopAll();
    scheduler_.Start(tasks_, Sequence());
}

void ResultPopup::ShowLevel(int32_t experience) {
    const LevelView view = RunResults::GetLevelView(experience, Balance());
    NowLevelText->SetText(view.NowLevelText);
    NextLevelText->SetText(view.NextLevelText);
    EXPText->SetText(view.EXPText);
    // A fill of 0.25 gives 190 of the 760 units; the clamp keeps the bar inside its track.
    const float width = kBarWidth * std::clamp(view.ExperienceFill, 0.0f, 1.0f);
    ExperienceFill->SetRect(RectTransform::Pinned({0.0f, 0.5f}, {0.0f, 0.0f}, {width, 44.0f}));
    ExperienceFill->SetActive(width > 0.0f);
}

// The text is taken by value because the coroutine outlives the caller's temporary string. The
// label is only referenced, so it must live until the typing ends.
engine::Task ResultPopup::TypeLine(engine::Label& label, std::string text) {
    label.SetActive(true);
    // Counted in typing units rather than bytes, since a Korean character takes several bytes in
    // UTF-8 and must not be cut. An empty text shows the label without waiting.
    const size_t units = TypingUnits(text).size();
    for (size_t shown = 1; shown <= units; ++shown) {
        label.SetText(TypedText(text, shown));
        co_await engine::Wait(TypeTime);
    }
}

engine::Task ResultPopup::BarAnimation(int32_t from, int32_t to) {
    // Drops presses made earlier, for example while the lines were typed, so only a press during
    // the bar cuts it short.
    pressed_ = false;
    // One step per point: from 10 to 13 it shows 11, 12 and 13, so the time grows with the gain.
    // Without a gain the loop is skipped.
    for (int32_t shown = from; shown < to; ++shown) {
        ShowLevel(shown + 1);
        co_await engine::Wait(kBarStepSeconds);
        if (pressed_) break;
    }
    // After a press this jumps to the final level; otherwise it repeats the last step.
    ShowLevel(to);
}

void ResultPopup::SaveRecords() {
    // The run first, then the profile, as every settled run is saved.
    DataManager::SaveLocalGameData();
    DataManager::SaveLocalPlayerData();
    // And on the record server, the profile and the run as they are now.
    DataManager::SaveServerData(scheduler_, tasks_);
}

engine::Task ResultPopup::Sequence() {
    StageGameData& run = StageGameManager::AccessGameData();
    PlayerData& profile = StageGameManager::AccessPlayerData();
    // Copied at the start, so the clear and the grant go to the job and difficulty that were
    // played, whatever happens to the run record during the waits.
    const Job job = run.NowJob;
    const StageDifficulty difficulty = run.NowStageDifficulty;

    // 1. Everything empty, the job's present level.
    GoFlag = false;
    granted_ = 0;
    for (auto& [act, label] : ExperienceTexts) {
        label->SetText("");
        label->SetActive(false);
    }
    QuestText->SetActive(false);
    EXP_MultipleText->SetActive(false);
    TotalPlusEXPText->SetText("");
    ShowLevel(profile.GetJobExperience(job));
    // Named with its class on purpose: a plain Open() would call this popup's override, which
    // stops and restarts the sequence. It comes after the clearing, so the last result is not
    // shown.
    PopupBase::Open();

    // 2. The finished run's lists for the collection button.
    AdsBtn->SetActive(true);
    // Copies, so the collection button does not depend on the run record once CloseRun() has dealt
    // with it.
    items_ = run.HaveItems;
    treasures_ = run.HaveTreasures;
    // The popup can open more than once; without this, listeners would pile up and one press would
    // run several.
    InvenBtn->onClick.RemoveAllListeners();
    InvenBtn->onClick.AddListener([this] {
        if (GoFlag) InvenPopup->OpenResult(items_, treasures_);
    });

    // 3. The quests.
    co_await ResultQuestPopup->Open(run.LogData);

    // 4. One line per counted action.
    const std::vector<ExperienceLine> lines = RunResults::ExperienceLines(run, Balance());
    int row = 0;
    for (const ExperienceLine& line : lines) {
        PlaceLine(*ExperienceTexts[line.act], row++);
        co_await TypeLine(*ExperienceTexts[line.act], RunResults::LineText(line));
    }
    int32_t total = RunResults::ActionTotal(lines);

    // 5. A clear counts for the job and difficulty.
    if (run.IsCleared()) profile.StageClear(job, difficulty);

    // 6. Quest rewards.
    const QuestPayment payment = profile.PlayerQuestData.PayQuests();
    // With nothing paid, the line stays hidden and takes no row.
    if (payment.PlusEXP > 0) {
        PlaceLine(*QuestText, row++);
        co_await TypeLine(*QuestText, RunResults::QuestText(payment.PlusEXP));
    }

    // 7. The difficulty bonus on the actions only.
    total = RunResults::ApplyDifficultyBonus(difficulty, total);
    if (!RunResults::BonusText(difficulty).empty()) {
        PlaceLine(*EXP_MultipleText, row++);
        EXP_MultipleText->SetText(std::string(RunResults::BonusText(difficulty)));
        EXP_MultipleText->SetActive(true);
    }

    // 8. The total.
    total = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(total) + payment.PlusEXP, INT32_MAX));
    // Leaves one row blank above the total. With six actions, quests and bonus shown, row is 8 and
    // the total lies at 150 + 9 * 70 = 780, still above the level texts.
    PlaceLine(*TotalPlusEXPText, row + 1);
    co_await TypeLine(*TotalPlusEXPText, RunResults::TotalText(total));

    // 9. The grant; the run is over and both records are saved.
    const int32_t before = profile.GetJobExperience(job);
    profile.PlusEXP(job, total);
    granted_ = total;
    RunResults::CloseRun(run, profile);
    // Comes after the grant and CloseRun(), so the saved records hold the experience together with
    // the closed run.
    SaveRecords();
    doubleExp_.Offer(total, [this](int32_t again) { GrantAgain(again); });
    const int32_t after = profile.GetJobExperience(job);
    co_await engine::NextFrame();

    // 10. The level bar.
    co_await BarAnimation(before, after);

    // 11. Complete.
    GoFlag = true;
}

void ResultPopup::PressAds() {
    // Only the NoAds answer is handled here; the second grant arrives through the callback given
    // to Offer().
    if (doubleExp_.Press() == DoubleExperience::PressResult::NoAds && OpenNoAds) OpenNoAds();
}

void ResultPopup::GrantAgain(int32_t total) {
    // The callback is an ordinary function and cannot wait, so the work is started as a task of
    // its own.
    scheduler_.Start(tasks_, GrantAgainSequence(total));
}

engine::Task ResultPopup::GrantAgainSequence(int32_t total) {
    AdsBtn->SetActive(false);
    // Holds the buttons back again until the second bar has finished.
    GoFlag = false;
    StageGameData& run = StageGameManager::AccessGameData();
    PlayerData& profile = StageGameManager::AccessPlayerData();
    // Read from the run record after CloseRun(), so that call must leave NowJob in place.
    const Job job = run.NowJob;
    const int32_t before = profile.GetJobExperience(job);
    profile.PlusEXP(job, total);
    SaveRecords();
    const int32_t after = profile.GetJobExperience(job);
    co_await engine::NextFrame();
    co_await BarAnimation(before, after);
    GoFlag = true;
}

void ResultPopup::GoMainMenu() {
    // Presses before the sequence is complete are ignored, so the player cannot leave ahead of the
    // grant and the saving.
    if (!GoFlag) return;
    if (OpenIntroScene) OpenIntroScene();
}
