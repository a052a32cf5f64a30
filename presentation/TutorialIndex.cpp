/*
 * Splits tutorial text into units, types them into a panel over time and turns taps or button
 * presses into the end of a step. A step's On starts TutorialText::Type, whose coroutine rewrites
 * the label from a growing prefix of the string. The page must call Setting before a step can
 * complete, because the button and the tap area do nothing while act is empty.
 */
#include "presentation/TutorialIndex.h"

#include "engine/media/Utf8.h"
#include "presentation/SceneStyle.h"
#include "presentation/UiTheme.h"

using engine::RectTransform;

namespace {

constexpr engine::Vec2 kPanelSize{1000.0f, 400.0f};
constexpr float kPanelBottom = 70.0f;

}  // namespace

// The units are views into str, so the caller's string must outlive them. "a<b>c" gives "a", "<b>"
// and "c"; a '<' with no '>' after it is taken as an ordinary character.
std::vector<std::string_view> TypingUnits(std::string_view str) {
    std::vector<std::string_view> units;
    size_t pos = 0;
    while (pos < str.size()) {
        const size_t start = pos;
        if (str[pos] == '<') {
            const size_t close = str.find('>', pos);
            if (close != std::string_view::npos) {
                pos = close + 1;
                units.push_back(str.substr(start, pos - start));
                continue;
            }
        }
        // DecodeUtf8 moves pos past one character, which keeps multi-byte letters such as Korean
        // whole and lets the loop end.
        engine::DecodeUtf8(str, pos);
        units.push_back(str.substr(start, pos - start));
    }
    return units;
}

// A count beyond the last unit gives the whole text. "a@b" with count 2 gives "a" and a line
// break; an "@" inside a tag stays, since only a whole unit is compared.
std::string TypedText(std::string_view str, size_t count) {
    std::string out;
    const std::vector<std::string_view> units = TypingUnits(str);
    for (size_t i = 0; i < units.size() && i < count; ++i) {
        if (units[i] == "@")
            out += '\n';
        else
            out += units[i];
    }
    return out;
}

// ---- The text panel ------------------------------------------------------------------------

TutorialText::TutorialText(engine::Scheduler& scheduler, std::string name)
    : engine::Node(std::move(name)), scheduler_(scheduler) {
    SetRect(RectTransform::Stretched());
    panel = &AddChild<engine::Image>("Panel");
    panel->SetRect(RectTransform::Pinned({0.5f, 0.0f}, {0, kPanelBottom}, kPanelSize));
    panel->SetRoundedFill(40.0f);
    panel->SetColor(UiTheme::kPanel);
    panel->SetOutline(palette::kGold, 6.0f);
    panel->SetDropShadow(engine::Color{0, 0, 0, 110}, {0, -12});
    // Neither the panel nor its text takes taps: in TutorialClickTextIndex they lie over the tap
    // area and would block it.
    panel->SetRaycastTarget(false);
    text = &UiTheme::AddText(*panel, RectTransform::Stretched(48, 130, 48, 44), "", 44.0f, UiTheme::kText);
    text->Style().align = engine::TextAlign::Left;
    text->Style().verticalAlign = engine::TextVerticalAlign::Top;
    text->Style().lineSpacing = 1.2f;
    text->SetRaycastTarget(false);
}

TutorialText::~TutorialText() {
    tasks_.StopAll();
}

// The old task is stopped first, so two typers never write to one label; its finished callback is
// dropped. The string is kept in str_ because Typer and ShowAll read it later.
void TutorialText::Type(std::string str, std::function<void()> finished) {
    tasks_.StopAll();
    str_ = std::move(str);
    typing_ = true;
    scheduler_.Start(tasks_, Typer(std::move(finished)));
}

engine::Task TutorialText::Typer(std::function<void()> finished) {
    const size_t length = TypingUnits(str_).size();
    // Counts from 0 to length inclusive, so the label starts empty and the full text also gets its
    // wait. Three units take four waits, 0.3 seconds, before finished runs.
    for (size_t k = 0; k <= length; ++k) {
        text->SetText(TypedText(str_, k));
        co_await engine::Wait(TypeTime);
    }
    typing_ = false;
    if (finished) finished();
}

// Stopping the task means finished never runs, so a caller that waits for it must update its own
// state, as TutorialClickTextIndex::Tap does.
void TutorialText::ShowAll() {
    tasks_.StopAll();
    typing_ = false;
    text->SetText(TypedText(str_, TypingUnits(str_).size()));
}

// ---- Steps ---------------------------------------------------------------------------------

TutorialButtonIndex::TutorialButtonIndex(engine::Scheduler& scheduler, std::string _str, std::string caption,
                                         std::string name)
    : TutorialIndex(std::move(name)), str(std::move(_str)) {
    typed_ = &AddChild<TutorialText>(scheduler);
    text = typed_->text;
    button = &UiTheme::AddButton(*typed_->panel, RectTransform::Pinned({1.0f, 0.0f}, {-40, 36}, {300, 116}),
                                 "PrimaryButton", UiTheme::ButtonKind::Primary);
    if (engine::Label* label = button->FindInTree<engine::Label>()) label->SetText(std::move(caption));
    button->onClick.AddListener([this] { BtnFunction(); });
}

void TutorialButtonIndex::On() {
    TutorialIndex::On();
    typed_->Type(str);
}

void TutorialButtonIndex::BtnFunction() {
    if (act) act();
}

TutorialClickIndex::TutorialClickIndex(std::string name) : TutorialIndex(std::move(name)) {
    tap_ = &AddChild<engine::PressTrigger>("TapArea");
    tap_->SetRect(RectTransform::Stretched());
    // Tap is virtual, so a derived step can change what a press does without touching the trigger.
    tap_->onDown = [this](const engine::PointerEvent&) { Tap(); };
}

void TutorialClickIndex::Tap() {
    if (act) act();
}

TutorialClickTextIndex::TutorialClickTextIndex(engine::Scheduler& scheduler, std::string _str,
                                               std::string name)
    : TutorialClickIndex(std::move(name)), str(std::move(_str)) {
    typed_ = &AddChild<TutorialText>(scheduler);
    text = typed_->text;
    auto& hint = UiTheme::AddText(*typed_->panel, RectTransform::Pinned({1.0f, 0.0f}, {-40, 30}, {340, 60}),
                                  "터치해서 계속 ▶", 32.0f, UiTheme::kSubtleText);
    hint.Style().wrap = false;
}

void TutorialClickTextIndex::On() {
    TutorialClickIndex::On();
    // Reset on each showing, so a step shown again types afresh and its first tap does not
    // complete it.
    FinishTextflag = false;
    text->SetText("");
    typed_->Type(str, [this] { FinishTextflag = true; });
}

void TutorialClickTextIndex::Tap() {
    if (!FinishTextflag) {
        typed_->ShowAll();
        // ShowAll has cancelled the callback that sets this flag; without this line later taps
        // would never complete the step.
        FinishTextflag = true;
        return;
    }
    TutorialClickIndex::Tap();
}
