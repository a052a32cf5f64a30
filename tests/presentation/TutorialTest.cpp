// The tutorial's pieces: typing, the tap steps, the pages in order and their end, the
// invitation, and the authored pages. Offscreen, frames of exactly 1/60 s.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/ContentLoader.h"
#include "controller/StageGameManager.h"
#include "engine/ui/Application.h"
#include "online/AnalysticManager.h"
#include "presentation/TutorialManager.h"
#include "presentation/TutorialPopup.h"
#include "presentation/TutorialScript.h"
#include "progression/ProfileStore.h"
#include "tests/presentation/PopupBackdrop.h"

namespace {

// Drives the tutorial's steps, pages and invitation by taps on an offscreen application, and
// checks the script reader against the content folder's file and against faulty JSON. The fixture
// hooks the analytics service and the profile writer, so a test reads the reported event names
// from events and the TutorialFlag of each write from saved. The hooks and the profile outlive a
// single test: the constructor starts with the flag cleared, and the destructor removes the hooks,
// which capture this, and puts the old flag back. The script tests use neither and stand outside
// the fixture.
class TutorialTest : public ::testing::Test {
protected:
    TutorialTest() : app(PhoneScreen()) {
        // The name arrives as a view, so it is copied into a string that stays valid after the
        // call.
        AnalysticManager::SetService([this](std::string_view event, std::string_view, std::string_view) {
            events.emplace_back(event);
        });
        // One entry per write, so comparing with a one-element list also proves that the profile
        // was written exactly once.
        ProfileStore::SetWriter([this](const PlayerData& profile) { saved.push_back(profile.TutorialFlag); });
        // Must be read before the next line clears the flag, or the destructor would restore
        // false.
        previous = StageGameManager::AccessPlayerData().TutorialFlag;
        Profile().TutorialFlag = false;
    }
    ~TutorialTest() override {
        AnalysticManager::SetService({});
        ProfileStore::SetWriter({});
        Profile().TutorialFlag = previous;
    }
    static PlayerData& Profile() { return StageGameManager::AccessPlayerData(); }
    void Tap(const engine::Node& node) { TapOn(app, node); }

    engine::Application app;
    std::vector<std::string> events;
    std::vector<bool> saved;
    bool previous = false;
};

}  // namespace

TEST_F(TutorialTest, SixCharactersWithABreakThirdAreTypedInSevenSteps) {
    const std::string str = "ab@cde";
    // The '@' counts as a unit of its own and is shown as a line break.
    ASSERT_EQ(TypingUnits(str).size(), 6u);
    auto& step = app.GetCanvas().AddChild<TutorialButtonIndex>(app.Tasks(), str, "다음");
    step.On();
    std::vector<std::string> shown;
    // Sixty frames are one second. The label is read before each frame and kept only when it
    // changed, so a text held for several frames counts once, while two units typed in one frame
    // would leave a gap in the list. Six units give seven entries, the empty label being the
    // first.
    for (int frame = 0; frame < 60; ++frame) {
        if (shown.empty() || shown.back() != step.text->Text()) shown.push_back(step.text->Text());
        app.RunFrame();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "a", "ab", "ab\n", "ab\nc", "ab\ncd", "ab\ncde"}));
    // A tag is one unit: the label never shows half of it.
    EXPECT_EQ(TypingUnits("<sprite name=\"Gold\"> 1").size(), 3u);
    // The units are 가, <b>, 나 and </b>. Two of them end after the opening tag, and no closing tag
    // is added.
    EXPECT_EQ(TypedText("가<b>나</b>", 2), "가<b>");
    // The step's button runs its action.
    int done = 0;
    step.Setting([&] { ++done; });
    Tap(*step.button);
    EXPECT_EQ(done, 1);
}

TEST_F(TutorialTest, TwoQuickTapsShowTheWholeTextAndThenComplete) {
    auto& step =
        app.GetCanvas().AddChild<TutorialClickTextIndex>(app.Tasks(), "슬롯을 돌려 봐요@골드가 나와요");
    int done = 0;
    step.Setting([&] { ++done; });
    step.On();
    // A single frame leaves most of the text untyped, so the first tap has something to finish; it
    // must not run the action as well.
    app.RunFrame();
    Tap(step.TapArea());
    EXPECT_EQ(step.text->Text(), "슬롯을 돌려 봐요\n골드가 나와요");
    EXPECT_TRUE(step.FinishTextflag);
    EXPECT_EQ(done, 0);
    Tap(step.TapArea());
    EXPECT_EQ(done, 1);
    // Shown again, it starts from an empty label.
    step.On();
    // Checked before another frame runs, while nothing has been typed yet.
    EXPECT_EQ(step.text->Text(), "");
    EXPECT_FALSE(step.FinishTextflag);
}

TEST_F(TutorialTest, PagesRunInOrderAndTheLastEndsTheTutorial) {
    int intro = 0;
    TutorialManager manager(Profile(), [&] { ++intro; });
    std::vector<TutorialClickIndex*> steps;
    for (int p = 0; p < 2; ++p) {
        auto& page = app.GetCanvas().AddChild<TutorialBase>("Page" + std::to_string(p));
        // The list is flat: steps[0] and steps[1] belong to the first page, steps[2] and steps[3]
        // to the second.
        for (int s = 0; s < 2; ++s) steps.push_back(&page.AddStep<TutorialClickIndex>());
        manager.TutorialList.push_back(&page);
    }
    manager.Start();
    EXPECT_EQ(events, std::vector<std::string>{"Tutorial_Start"});
    // Two page flags, then four step flags. A step counts only if its page is active too, so the
    // start reads page 0 on, page 1 off, and step 0 alone visible.
    const auto shown = [&] {
        std::vector<bool> flags;
        for (TutorialBase* page : manager.TutorialList) flags.push_back(page->IsActive());
        for (TutorialClickIndex* step : steps) flags.push_back(step->IsActiveInTree());
        return flags;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, false, false, false}));
    // The states after taps one, two and three: the second step of page 0, then page 1 with its
    // first step, then its second.
    for (const std::vector<bool>& expected : {std::vector<bool>{true, false, false, true, false, false},
                                              std::vector<bool>{false, true, false, false, true, false},
                                              std::vector<bool>{false, true, false, false, false, true}}) {
        // Taps the step visible at the moment, found by asking them in order.
        Tap(steps[0]->TapArea().IsActiveInTree()   ? steps[0]->TapArea()
            : steps[1]->TapArea().IsActiveInTree() ? steps[1]->TapArea()
            : steps[2]->TapArea().IsActiveInTree() ? steps[2]->TapArea()
                                                   : steps[3]->TapArea());
        EXPECT_EQ(shown(), expected);
    }
    // Showing the last step does not end the tutorial; that takes the fourth tap.
    EXPECT_EQ(intro, 0);
    EXPECT_FALSE(Profile().TutorialFlag);
    Tap(steps[3]->TapArea());
    EXPECT_EQ(intro, 1);
    EXPECT_TRUE(Profile().TutorialFlag);
    // The single write already carries true, so the flag is set before the profile is saved.
    EXPECT_EQ(saved, std::vector<bool>{true});
    EXPECT_EQ(events, (std::vector<std::string>{"Tutorial_Start", "Tutorial_End"}));
}

TEST_F(TutorialTest, DecliningSetsTheFlagWithoutTheTutorialsEvents) {
    std::vector<std::string> loaded;
    auto& popup = app.GetCanvas().AddChild<TutorialPopup>(
        Profile(), [&](std::string_view scene) { loaded.emplace_back(scene); });
    popup.Open();
    Tap(popup.OutButton());
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(Profile().TutorialFlag);
    EXPECT_EQ(saved, std::vector<bool>{true});
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(loaded.empty());

    // The flag set by declining does not keep the popup from opening again.
    popup.Open();
    Tap(popup.GoButton());
    EXPECT_EQ(loaded, std::vector<std::string>{"TutorialScene"});
}

TEST(TutorialScriptTest, TheShippedPagesTeachWithEveryKindOfPage) {
    const char* folder = std::getenv("REELDEBT_CONTENT");
    const TutorialScript script = TutorialScript::Read(
        std::filesystem::path(folder && *folder ? folder : ContentLoader::DefaultFolder()) /
        TutorialScript::kFileName);
    // Has to stop the test on failure: a script with an error has no pages, and back() below would
    // then be undefined.
    ASSERT_EQ(script.error, "");
    std::vector<TutorialPageScript::Kind> kinds;
    for (const TutorialPageScript& page : script.pages) kinds.push_back(page.kind);
    for (const auto kind :
         {TutorialPageScript::Kind::Text, TutorialPageScript::Kind::Spin, TutorialPageScript::Kind::Offer})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end());
    EXPECT_EQ(script.pages.back().steps.back().kind, TutorialStepScript::Kind::Button);
}

TEST(TutorialScriptTest, AFaultyFileNamesThePageAndStep) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // The expected texts are fragments of the message. Pages and steps are counted from 1, so a
    // fault in the second page's first step reads "page 2 step 1".
    const Case cases[] = {
        {"{\"pages\": [", "not valid JSON"},
        {"{\"pages\": []}", "at least one page"},
        {"{\"pages\": [{\"kind\": \"dance\", \"steps\": []}]}", "page 1 has \"kind\" \"dance\""},
        {"{\"pages\": [{\"kind\": \"text\"}]}", "page 1 needs \"steps\""},
        {"{\"pages\": [{\"kind\": \"text\", \"steps\": [{\"kind\": \"click\"}]}, "
         "{\"kind\": \"text\", \"steps\": [{\"kind\": \"clicktext\"}]}]}",
         "page 2 step 1 needs a \"text\""},
        {"{\"pages\": [{\"kind\": \"text\", \"steps\": [{\"kind\": \"button\", \"text\": \"a\"}]}]}",
         "step 1 needs a \"button\""},
        {"{\"pages\": [{\"kind\": \"spin\", \"steps\": [{\"kind\": \"click\"}]}]}", "two steps"},
        {"{\"pages\": [{\"kind\": \"offer\", \"items\": [\"No_Such_Item\"], \"steps\": [{\"kind\": \"click\"}]}]}",
         "names no item with \"No_Such_Item\""},
        {"{\"pages\": [{\"kind\": \"offer\", \"items\": [], \"steps\": [{\"kind\": \"click\"}]}]}",
         "one to three"},
    };
    for (const Case& c : cases) {
        const TutorialScript script = TutorialScript::Parse(c.json);
        EXPECT_NE(script.error.find(c.mentions), std::string::npos) << c.json << " -> " << script.error;
        // A fault discards the whole script, even when an earlier page was well formed.
        EXPECT_TRUE(script.pages.empty());
    }
}
