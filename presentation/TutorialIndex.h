#pragma once
// The steps of a tutorial page. A step is shown (On) and hidden (Off) by its page and completes
// through the action its page gave it (Setting). Three kinds:
//
//   TutorialButtonIndex     types its text; its button completes it
//   TutorialClickIndex      any tap anywhere completes it
//   TutorialClickTextIndex  types its text; a tap while typing shows the whole text at once, a tap
//                           after that completes it
//
// Typing shows one more character every TypeTime seconds, "@" being a line break. A rich-text tag
// ("<sprite name=...>") is typed as one character, so the label never shows half a tag.

#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/core/TaskOwner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node.h"
#include "engine/ui/PressTrigger.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The pieces typing shows one at a time: characters, and rich-text tags whole.
std::vector<std::string_view> TypingUnits(std::string_view str);
// The first `count` units of `str`, with every "@" a line break.
std::string TypedText(std::string_view str, size_t count);

// The text panel at the bottom of the screen and its typing.
class TutorialText : public engine::Node {
public:
    static constexpr float TypeTime = 0.075f;

    explicit TutorialText(engine::Scheduler& scheduler, std::string name = "Text");
    ~TutorialText() override;

    engine::Image* panel = nullptr;
    engine::Label* text = nullptr;

    // Types `str` from nothing; `finished` runs once the whole text shows.
    void Type(std::string str, std::function<void()> finished = {});
    // Stops typing and shows the whole text.
    void ShowAll();
    bool Typing() const { return typing_; }

private:
    engine::Task Typer(std::function<void()> finished);

    engine::Scheduler& scheduler_;
    std::string str_;
    bool typing_ = false;
    engine::TaskOwner tasks_;  // last: typing stops before the label goes
};

class TutorialIndex : public engine::Node {
public:
    explicit TutorialIndex(std::string name) : engine::Node(std::move(name)) {
        SetRect(engine::RectTransform::Stretched());
    }

    virtual void Setting(std::function<void()> _act) = 0;
    virtual void On() { SetActive(true); }
    virtual void Off() { SetActive(false); }
};

class TutorialButtonIndex : public TutorialIndex {
public:
    TutorialButtonIndex(engine::Scheduler& scheduler, std::string str, std::string caption,
                        std::string name = "TutorialButtonIndex");

    engine::Label* text = nullptr;
    std::string str;
    std::function<void()> act;
    engine::Button* button = nullptr;

    void Setting(std::function<void()> _act) override { act = std::move(_act); }
    void On() override;
    void BtnFunction();

private:
    TutorialText* typed_ = nullptr;
};

class TutorialClickIndex : public TutorialIndex {
public:
    explicit TutorialClickIndex(std::string name = "TutorialClickIndex");

    std::function<void()> act;

    void Setting(std::function<void()> _act) override { act = std::move(_act); }
    virtual void Tap();
    engine::PressTrigger& TapArea() { return *tap_; }

private:
    engine::PressTrigger* tap_ = nullptr;
};

class TutorialClickTextIndex : public TutorialClickIndex {
public:
    TutorialClickTextIndex(engine::Scheduler& scheduler, std::string str,
                           std::string name = "TutorialClickTextIndex");

    engine::Label* text = nullptr;
    std::string str;
    bool FinishTextflag = false;

    void On() override;
    void Tap() override;

private:
    TutorialText* typed_ = nullptr;
};
