/*
 * Drives the popup shell and a few widgets as a scene would and checks what a player would see.
 * Popups are not handed a manager: opening one registers it with the live UIManager, whose
 * OpenPopups list then decides what the back key closes. Most popup tests build a Shell, which
 * ties a manager to a frame loop on a virtual clock, so time passes only when a test ticks it. The
 * profile writer, the remembered user and the music notice are shared by the whole process, so a
 * test that sets one puts it back before it ends. The widget tests need no manager and work on
 * grids, lists and tabs directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/VirtualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollList.h"
#include "online/LoginManager.h"
#include "presentation/GameQuitPopup.h"
#include "presentation/Intro_OptionPopup.h"
#include "presentation/OnOffManager.h"
#include "presentation/OptionPopup.h"
#include "presentation/PopupBase.h"
#include "presentation/SettingScrollContent.h"
#include "presentation/SoundManager.h"
#include "presentation/UIManager.h"
#include "presentation/YesNoPopup.h"
#include "progression/ProfileStore.h"

namespace {

// Records the order popups close in.
class TracePopup : public PopupBase {
public:
    // Keeps a reference to the caller's list, so several popups can write into one shared closing
    // order.
    TracePopup(std::string name, std::vector<std::string>& closed)
        : PopupBase(std::move(name)), closed_(closed) {}
    void Close() override {
        // Logged before the base class acts, and on each call, so a second Close of the same popup
        // would show up as a repeated name.
        closed_.push_back(Name());
        PopupBase::Close();
    }

private:
    std::vector<std::string>& closed_;
};

// Counts calls to Open, not distinct openings: a repeated Open while the popup is already showing
// would raise the number too.
class CountingQuitPopup : public GameQuitPopup {
public:
    CountingQuitPopup(std::string name, int& opens) : GameQuitPopup(std::move(name), {}), opens_(opens) {}
    void Open() override {
        ++opens_;
        GameQuitPopup::Open();
    }

private:
    int& opens_;
};

// Turns the registry's pointers into names, keeping their order, so that a failed comparison
// prints something readable.
std::vector<std::string> Names(const std::vector<PopupBase*>& popups) {
    std::vector<std::string> names;
    for (const PopupBase* popup : popups) names.push_back(popup->Name());
    return names;
}

// A scene's shell on a virtual clock of 10 ms frames.
struct Shell {
    // The body runs after the default member initialisers, so root already exists here and quit is
    // not set back to null afterwards.
    Shell() : clock(0.01f), loop(clock), ui(loop.Tasks()) {
        quit = &root->AddChild<CountingQuitPopup>("Quit", quitOpens);
        ui.QuitPopup = quit;
    }

    // Takes a point on the loop's clock, not a duration; a time already reached runs no frame. The
    // 1 ms margin absorbs rounding in the summed 10 ms steps: for 0.1 the loop stops after ten
    // frames even if their sum lands slightly below 0.1.
    void RunUntil(float seconds) {
        while (loop.Time().unscaledTime < seconds - 0.001) loop.Tick();
    }

    // Declaration order matters: the loop is built on the clock and the manager on the loop's
    // tasks. Destruction runs backwards, so root and its popups go while the manager they register
    // with is still alive.
    engine::VirtualClock clock;
    engine::FrameLoop loop;
    UIManager ui;
    std::shared_ptr<engine::Node> root = std::make_shared<engine::Node>("Root");
    int quitOpens = 0;
    CountingQuitPopup* quit = nullptr;
};

}  // namespace

// Each case replays a list of back key presses on a new shell, then lets the clock run on to see
// the press counter return to rest.
TEST(UIShellBackKey, ClosesTheLatestPopupElseAsksToQuitOnADoublePressWithinASecond) {
    struct Case {
        const char* what;
        int popupsOpen;  // "A", "B", ... opened in that order before the first press
        // Seconds since the shell was built, in ascending order, because the clock cannot run
        // backwards.
        std::vector<float> presses;
        std::vector<std::string> closedOrder;  // of A, B, ...
        // Calls to Open on the quit popup while the presses are replayed.
        int quitOpens;
        std::vector<std::string> openAfter;
        int clickcountAfter;  // once the presses are over and 1.5 s more have passed
    };
    // In the first case the presses at 0.0 and 0.1 close B and A and do not count towards
    // quitting; those at 0.2 and 0.3 are the double press. In the last case the presses at 0.0 and
    // 0.5 open Quit, the one at 0.7 closes it again, and 1.2 with 1.9 opens it a second time,
    // hence 2 opens.
    const Case cases[] = {
        {"two popups: one press each closes the later, then the earlier, then two presses ask to quit",
         2,
         {0.0f, 0.1f, 0.2f, 0.3f},
         {"B", "A"},
         1,
         {"Quit"},
         0},
        {"one press with nothing open only counts, and the count is reset a second later",
         0,
         {0.0f},
         {},
         0,
         {},
         0},
        {"a second press 1.5 s after the first is a new first press", 0, {0.0f, 1.5f}, {}, 0, {}, 0},
        {"two presses 0.9 s apart ask to quit", 0, {0.0f, 0.9f}, {}, 1, {"Quit"}, 0},
        // The reset is scheduled once, from the first press (t = 0, due at 1.0): the press at 0.8
        // counts 1 without scheduling another, the reset at 1.0 clears it, the press at 1.2 counts 1
        // and schedules the next (due at 2.2), so the press at 1.9 makes a double press. A reset
        // also scheduled at 0.8 would fire at 1.8 and swallow it.
        {"a pending reset is not scheduled again",
         0,
         {0.0f, 0.5f, 0.7f, 0.8f, 1.2f, 1.9f},
         {},
         2,
         {"Quit"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shell shell;
        std::vector<std::string> closed;
        // A is opened first, so with two popups B is the later one and has to close first.
        for (int i = 0; i < c.popupsOpen; ++i)
            shell.root->AddChild<TracePopup>(std::string(1, char('A' + i)), closed).Open();
        for (const float at : c.presses) {
            shell.RunUntil(at);
            shell.ui.BackKeyDown();
        }
        EXPECT_EQ(closed, c.closedOrder);
        EXPECT_EQ(shell.quitOpens, c.quitOpens);
        EXPECT_EQ(Names(shell.ui.OpenPopups), c.openAfter);
        // Holds for these cases because the only popup ever left open at the end is Quit.
        EXPECT_EQ(shell.quit->IsOpen(), !c.openAfter.empty());
        // The reset is due one second after the press that scheduled it, so 1.5 s past the last
        // press it has run whichever press that was.
        shell.RunUntil(c.presses.back() + 1.5f);
        EXPECT_EQ(shell.ui.clickcount, c.clickcountAfter);
        EXPECT_FALSE(shell.ui.ResetPending());
    }
}

// Follows the list through opening, closing, refreshing, hiding and destruction. The shell's own
// Quit popup is under the same root but is never opened, so it does not appear.
TEST(UIShellRegistry, KeepsOpenPopupsInOpeningOrderAndNeverListsOneTwice) {
    Shell shell;
    std::vector<std::string> closed;
    PopupBase& a = shell.root->AddChild<TracePopup>("A", closed);
    PopupBase& b = shell.root->AddChild<TracePopup>("B", closed);
    PopupBase& c = shell.root->AddChild<TracePopup>("C", closed);
    a.Open();
    b.Open();
    c.Open();
    EXPECT_EQ(Names(shell.ui.OpenPopups), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(c.SiblingIndex(), int(shell.root->Children().size()) - 1);  // drawn on top

    b.Close();
    EXPECT_FALSE(b.IsOpen());
    a.Open();  // a refresh of an open popup keeps its place
    EXPECT_EQ(Names(shell.ui.OpenPopups), (std::vector<std::string>{"A", "C"}));

    c.SetActive(false);  // hidden without Close: still listed, and the back key closes it
    // The result tells whether there was a popup to close: true for C and then A, false once the
    // list is empty.
    EXPECT_TRUE(shell.ui.BackSpaceInput());
    EXPECT_EQ(closed.back(), "C");
    EXPECT_TRUE(shell.ui.BackSpaceInput());
    EXPECT_FALSE(shell.ui.BackSpaceInput());
    EXPECT_EQ(closed, (std::vector<std::string>{"B", "C", "A"}));

    // A popup destroyed while open leaves no entry behind.
    {
        auto loose = std::make_shared<TracePopup>("Loose", closed);
        loose->Open();
        EXPECT_EQ(shell.ui.OpenPopups.size(), 1u);
    }
    // The list holds plain pointers, so an entry surviving its popup would dangle. The popup was
    // destroyed without a call to Close, which means its destruction has to take it off the list.
    EXPECT_TRUE(shell.ui.OpenPopups.empty());
}

// Builds its parts by hand instead of using Shell, because Shell brings a manager with it and the
// first half needs there to be none.
TEST(UIShellRegistry, TheOldestLiveManagerIsTheInstanceAndWithoutOnePopupsOnlyShow) {
    engine::VirtualClock clock;
    engine::FrameLoop loop(clock);
    auto root = std::make_shared<engine::Node>("Root");
    std::vector<std::string> closed;
    PopupBase& popup = root->AddChild<TracePopup>("P", closed);
    EXPECT_EQ(UIManager::Instance(), nullptr);
    popup.Open();
    EXPECT_TRUE(popup.IsOpen());
    popup.Close();
    EXPECT_FALSE(popup.IsOpen());

    auto first = std::make_unique<UIManager>(loop.Tasks());
    auto second = std::make_unique<UIManager>(loop.Tasks());  // the next scene, built before the old one goes
    // Constructing a second manager does not take over; it becomes the instance only when the
    // first is destroyed.
    EXPECT_EQ(UIManager::Instance(), first.get());
    first.reset();
    EXPECT_EQ(UIManager::Instance(), second.get());
    // This popup was built before either manager existed. It still lands in the second one's list,
    // so the manager is looked up on opening and not stored at construction.
    popup.Open();
    EXPECT_EQ(second->OpenPopups.size(), 1u);
    // With no MainCanvas set the factor is 1 on both axes. A canvas fitted to 540 x 960 gives 0.5,
    // which makes the base size 1080 x 1920.
    EXPECT_EQ(second->GetCanvasMultiple_ByBaseSize(), (engine::Vec2{1.0f, 1.0f}));
    engine::Canvas canvas;
    canvas.Fit({540, 960});
    second->MainCanvas = &canvas;
    EXPECT_EQ(second->GetCanvasMultiple_ByBaseSize(), (engine::Vec2{0.5f, 0.5f}));
}

// Covers the three ways out of the popup: yes with an action, yes without one, and cancel.
TEST(UIShellYesNo, EachOpenReplacesTheConfirmActionAndYesRunsItThenCloses) {
    Shell shell;
    YesNoPopup& popup = shell.root->AddChild<YesNoPopup>("YesNo", "확인", "정말요?");
    std::vector<std::string> ran;
    popup.Open([&ran] { ran.push_back("first"); });
    popup.Open([&ran] { ran.push_back("second"); });  // a refresh: still one entry
    // The second Open has to replace the listener of the first. If it added another, one click
    // would run both actions.
    EXPECT_EQ(popup.btn->onClick.ListenerCount(), 1u);
    EXPECT_EQ(shell.ui.OpenPopups.size(), 1u);
    popup.btn->onClick.Invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(shell.ui.OpenPopups.empty());

    // Opening without an action also drops the one from the previous opening; otherwise "second"
    // would run again here.
    popup.Open();  // no action: yes only closes
    popup.btn->onClick.Invoke();
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_FALSE(popup.IsOpen());

    // Cancel closes the popup and leaves the action unrun, so the list still has one entry.
    popup.Open([&ran] { ran.push_back("third"); });
    popup.CancelButton().onClick.Invoke();
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_FALSE(popup.IsOpen());
}

namespace {

// Collects a copy of the profile at each save, so later changes to the live profile do not alter
// what was recorded. The installed writer captures this object's address, so the object must stay
// where it was built.
struct RecordingStore {
    RecordingStore() {
        ProfileStore::SetWriter([this](const PlayerData& profile) { saved.push_back(profile); });
    }
    // The writer is shared by the process and points into this object, so it has to be removed
    // before the object goes.
    ~RecordingStore() { ProfileStore::SetWriter({}); }
    std::vector<PlayerData> saved;
};

}  // namespace

// Walks the in-game options from a refused opening through both toggles to the two ways of leaving
// the game.
TEST(UIShellOptions, TogglesFlipSaveAndRefreshAndTheGameOptionsStayShutWhileTheReelsSpin) {
    Shell shell;
    RecordingStore store;
    LoginManager::RememberUser("player-42");
    PlayerData profile;
    int musicNotices = 0;
    // The id is kept because the notice outlives the test: the listener captures a local counter
    // and must be removed before that counter goes.
    const Notice::Id listener = SoundManager::ChangeBGM().AddListener([&musicNotices] { ++musicNotices; });

    OptionPopup& options = shell.root->AddChild<OptionPopup>("Options", profile);
    bool spinning = true;
    // Asked again on each Open, so changing the local flag is enough to let the popup open later.
    options.SpinRunning = [&spinning] { return spinning; };
    options.Open();
    EXPECT_FALSE(options.IsOpen());
    EXPECT_TRUE(shell.ui.OpenPopups.empty());

    spinning = false;
    options.Open();
    ASSERT_TRUE(options.IsOpen());
    // A new profile has both mute flags off, and the switches show sound rather than mute: flag
    // false means the On object is visible, flag true the Off object.
    EXPECT_TRUE(options.SFX_OnOff->OnObj->IsActive());
    EXPECT_TRUE(options.BGM_OnOff->OnObj->IsActive());
    EXPECT_EQ(options.IDText->Text(), "player-42");

    options.SFXButton().onClick.Invoke();
    EXPECT_TRUE(profile.SFXMuteFlag);
    EXPECT_TRUE(options.SFX_OnOff->OffObj->IsActive());
    // Only the music switch raises the music notice; the effects switch leaves the count at 0.
    EXPECT_EQ(musicNotices, 0);
    options.BGMButton().onClick.Invoke();
    EXPECT_TRUE(profile.BGMMuteFlag);
    EXPECT_FALSE(options.BGM_OnOff->OnObj->IsActive());
    EXPECT_EQ(musicNotices, 1);
    ASSERT_EQ(store.saved.size(), 2u);
    // The two saves are separate snapshots: the first was taken before the music was muted, so it
    // has only the effects flag.
    EXPECT_TRUE(store.saved[0].SFXMuteFlag && !store.saved[0].BGMMuteFlag);
    EXPECT_TRUE(store.saved[1].BGMMuteFlag);
    EXPECT_EQ(shell.ui.OpenPopups.size(), 1u);  // refreshing did not list it again

    std::string loaded;
    // Stands in for real scene loading and keeps the requested name.
    options.LoadScene = [&loaded](std::string_view scene) { loaded = scene; };
    options.MainMenuButton().onClick.Invoke();
    EXPECT_EQ(loaded, "IntroScene");

    int endStories = 0;
    options.OpenFailureEndStory = [&endStories] { ++endStories; };
    // Takes two steps: the button only opens a confirmation, and the end story starts when its yes
    // button is pressed.
    options.GameQuitButton().onClick.Invoke();
    ASSERT_TRUE(options.QuitPopup->IsOpen());
    EXPECT_EQ(endStories, 0);
    options.QuitPopup->btn->onClick.Invoke();
    EXPECT_EQ(endStories, 1);

    SoundManager::ChangeBGM().RemoveListener(listener);
    LoginManager::ForgetUser();
}

// The title screen's options share the save and refresh behaviour but add the story switch and use
// the scene's own quit popup.
TEST(UIShellOptions, TitleOptionsShowTheStoryFlagAndOpenTheScenesQuitConfirmation) {
    Shell shell;
    RecordingStore store;
    PlayerData profile;
    profile.StoryRePlayFlag = true;
    Intro_OptionPopup& options = shell.root->AddChild<Intro_OptionPopup>("IntroOptions", profile);
    options.Open();
    // Unlike the mute flags, the story flag is shown as it is: true means the On object is
    // visible.
    EXPECT_TRUE(options.Story_OnOff->OnObj->IsActive());
    EXPECT_EQ(options.IDText->Text(), LoginManager::NoAccountText);

    options.StoryButton().onClick.Invoke();
    EXPECT_FALSE(profile.StoryRePlayFlag);
    EXPECT_TRUE(options.Story_OnOff->OffObj->IsActive());
    EXPECT_EQ(store.saved.size(), 1u);

    // Goes to the manager's QuitPopup at once, without the back key's double press, and opens it
    // on top of the options, which stay listed beneath it.
    options.QuitButton().onClick.Invoke();
    EXPECT_EQ(shell.quitOpens, 1);
    EXPECT_EQ(Names(shell.ui.OpenPopups), (std::vector<std::string>{"IntroOptions", "Quit"}));
}

// Tabs are driven through the two parallel lists Btns and Events; the test reads the order of
// events run and the sprite on each button.
TEST(UIShellWidgets, TabGroupStartsOnItsFirstTabWhenShownAndMarksTheChosenOne) {
    auto root = std::make_shared<engine::Node>("Root");
    OnOffManager& tabs = root->AddChild<OnOffManager>();
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i) {
        OnOffBtn& tab = tabs.AddChild<OnOffBtn>("Tab");
        tab.On = "tab-on";
        tab.Off = "tab-off";
        // Btns and Events are matched by index, so each loop pass has to add one entry to both.
        tabs.Btns.push_back(&tab);
        tabs.Events.push_back([&ran, i] { ran.push_back(i); });
    }
    tabs.Initial();
    EXPECT_EQ(ran, std::vector<int>{0});
    tabs.Btns[2]->btn->onClick.Invoke();
    EXPECT_EQ(ran, (std::vector<int>{0, 2}));
    EXPECT_EQ(tabs.Btns[2]->image->SpriteName(), "tab-on");
    EXPECT_EQ(tabs.Btns[0]->image->SpriteName(), "tab-off");
    // Showing the group again goes back to the first tab and runs its event once more; the earlier
    // choice of tab 2 is not remembered.
    tabs.SetActive(false);
    tabs.SetActive(true);
    EXPECT_EQ(ran, (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(tabs.Btns[0]->image->SpriteName(), "tab-on");
}

// The expected height is h + extra * (h + s) + 2 * top + bottom, where extra = (children - 1) /
// columns in whole numbers. Seven children in three columns give 6 / 3 = 2, so 120 + 260 + 10 + 7
// = 397.
TEST(UIShellWidgets, ScrollContentHeightCountsWholeRowsAndTheTopPaddingTwice) {
    struct Case {
        int children;
        int columns;
        int expected;
    };
    // h = 120 (from 120.7), s = 10 (from 10.9), top 5, bottom 7.
    const Case cases[] = {
        {7, 3, 120 + 2 * 130 + 2 * 5 + 7},  // seven in three columns: two extra rows
        {6, 3, 120 + 1 * 130 + 2 * 5 + 7}, {1, 3, 120 + 2 * 5 + 7},
        {0, 3, 120 + 2 * 5 + 7},  // (0 - 1) / 3 is 0 in whole-number division
        {4, 1, 120 + 3 * 130 + 2 * 5 + 7},
    };
    for (const Case& c : cases) {
        auto grid = std::make_shared<engine::GridLayout>("Grid");
        // The fractions are there to be cut off before the sum. Kept, seven children in three
        // columns would come to 400.9 instead of 397.
        grid->cellSize = {200.0f, 120.7f};
        grid->spacing = {0.0f, 10.9f};
        grid->columns = c.columns;
        grid->padding.top = 5;
        grid->padding.bottom = 7;
        SettingScrollContent content(*grid);
        // Starts away from zero so that the check below can tell that Setting without a row moves
        // the grid back to the start.
        grid->Rect().anchoredPosition = {3.0f, 4.0f};
        EXPECT_EQ(content.Setting(c.children), c.expected) << c.children << " in " << c.columns;
        EXPECT_EQ(grid->Rect().sizeDelta, (engine::Vec2{0.0f, float(c.expected)}));
        EXPECT_EQ(grid->Rect().anchoredPosition, (engine::Vec2{0.0f, 0.0f}));
    }
    auto grid = std::make_shared<engine::GridLayout>("Grid");
    grid->cellSize = {200.0f, 100.0f};
    grid->spacing = {0.0f, 20.0f};
    grid->padding.top = 5;
    grid->padding.bottom = 7;
    SettingScrollContent content(*grid);
    // The second argument is the row to scroll to. Its offset is top + row * (h + s) + bottom,
    // here 5 + 3 * 120 + 7 = 372.
    content.Setting(10, 3);
    EXPECT_EQ(grid->Rect().anchoredPosition, (engine::Vec2{0.0f, 5.0f + 3 * 120.0f + 7.0f}));
    // Pivot and anchors are tied to the upper edge (y = 1) and the anchors span the full width,
    // which is the frame the offset above is measured in.
    EXPECT_EQ(grid->Rect().pivot, (engine::Vec2{0.0f, 1.0f}));
    EXPECT_EQ(grid->Rect().anchorMin, (engine::Vec2{0.0f, 1.0f}));
    EXPECT_EQ(grid->Rect().anchorMax, (engine::Vec2{1.0f, 1.0f}));
}

// Repeats the row calculation on a grid that lives inside a real list, where the list's own layout
// could overwrite the position.
TEST(UIShellWidgets, ScrollingToARowMovesTheScrollListThatHoldsTheGridAndSurvivesItsLayout) {
    engine::Canvas canvas;
    canvas.Fit({1080, 1920});
    engine::ScrollList& list = canvas.AddChild<engine::ScrollList>("List");
    list.SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {600, 400}));
    engine::GridLayout& grid = list.Content();
    grid.cellSize = {600, 100};
    grid.spacing = {0, 20};
    grid.columns = 1;
    grid.padding.top = 5;
    grid.padding.bottom = 7;
    for (int i = 0; i < 10; ++i) grid.AddChild<engine::Node>("Cell");
    // Lays the list out once beforehand, so that the jump starts from a list that already knows
    // its viewport and cells.
    canvas.Layout();

    SettingScrollContent content(grid);
    content.Setting(10, 3);
    // The offset is read only after another layout, to show that the list adopted the new position
    // instead of restoring its own.
    canvas.Layout();
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 5 + 3 * 120 + 7);
    EXPECT_EQ(grid.Rect().anchoredPosition, (engine::Vec2{0.0f, 5 + 3 * 120 + 7}));

    content.Setting(10, 9);  // past the end: the list stops at its last row
    canvas.Layout();
    EXPECT_FLOAT_EQ(list.ScrollOffset(), list.MaxScroll());
    // Makes the previous check meaningful: row 9 asks for 5 + 9 * 120 + 7 = 1092, which must lie
    // beyond the limit for the stop to be tested at all.
    EXPECT_LT(list.MaxScroll(), 5 + 9 * 120 + 7);
}

// Separates three states that coincide without fades: being open, being listed by the manager, and
// being visible.
TEST(UIShellTransitions, PopupsFadeInAndOutAndAreGoneFromTheRegistryWhileTheyFade) {
    Shell shell;
    PopupBase& popup = shell.root->AddChild<PopupBase>("Popup");
    shell.ui.Transitions = true;
    popup.Open();
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_TRUE(popup.InTransition());
    EXPECT_FLOAT_EQ(popup.GroupAlpha(), 0.0f);
    // Fades advance by the seconds passed to the manager's Tick, so the test steps them directly
    // and leaves the frame loop alone.
    shell.ui.Tick(PopupBase::TransitionSeconds / 2);
    EXPECT_GT(popup.GroupAlpha(), 0.5f);  // eased out: most of the way at half time
    EXPECT_LT(popup.GroupAlpha(), 1.0f);
    // Together with the first half this overshoots the duration; alpha and scale must settle at
    // exactly 1 and not run past it.
    shell.ui.Tick(PopupBase::TransitionSeconds);
    EXPECT_FALSE(popup.InTransition());
    EXPECT_FLOAT_EQ(popup.GroupAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(popup.Rect().scale.x, 1.0f);
    popup.Open();  // a refresh of an open popup does not play its entrance again
    EXPECT_FALSE(popup.InTransition());

    // Close takes effect for the registry at once, while the node stays active until the fade has
    // run out.
    popup.Close();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(popup.IsClosing());
    EXPECT_TRUE(popup.IsActive()) << "still fading out";
    EXPECT_TRUE(shell.ui.OpenPopups.empty());
    EXPECT_FALSE(shell.ui.BackSpaceInput()) << "the back key does not close it twice";
    shell.ui.Tick(PopupBase::TransitionSeconds + 0.01f);
    EXPECT_FALSE(popup.IsActive());
    // Alpha is put back to 1 once the popup is hidden, so that a later opening without a fade does
    // not show it transparent.
    EXPECT_FLOAT_EQ(popup.GroupAlpha(), 1.0f);

    // Reopened while it fades out: it comes back, open.
    popup.Open();
    shell.ui.Tick(1.0f);
    popup.Close();
    // Has to call off the hiding that the running fade would end with. The tick after it gives a
    // leftover fade the time to finish and switch the popup off.
    popup.Open();
    EXPECT_TRUE(popup.IsOpen());
    shell.ui.Tick(1.0f);
    EXPECT_TRUE(popup.IsActive());

    // Faster than written (or without a scene ticking): no fades at all.
    shell.ui.Transitions = false;
    // No Tick follows from here on: with transitions off, both Close and Open must reach their
    // final state within the call.
    popup.Close();
    EXPECT_FALSE(popup.IsActive());
    popup.Open();
    EXPECT_FALSE(popup.InTransition());
    EXPECT_FLOAT_EQ(popup.GroupAlpha(), 1.0f);
}
