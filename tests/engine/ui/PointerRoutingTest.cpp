// Presses, clicks, holds and drags as the player makes them, routed through a laid-out tree.

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/PressTrigger.h"
#include "engine/ui/ScrollList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Canvas at scale 1 (1080 x 1920 pixels): canvas point (x, y) from the centre is pixel (540 + x, 960 - y).
class PointerRoutingTest : public testing::Test {
protected:
    PointerRoutingTest() {
        canvas.Fit({1080, 1920});
        router.SetDragThreshold(20);
    }

    static Vec2 At(float x, float y) { return {540 + x, 960 - y}; }
    void Send(InputEventType type, Vec2 at) {
        canvas.Layout();
        router.Handle({type, at}, canvas);
    }
    void Tap(Vec2 at) {
        Send(InputEventType::PointerDown, at);
        Send(InputEventType::PointerUp, at);
    }
    Button& AddButton(Node& parent, const char* name, Vec2 centre, Vec2 size = {200, 100}) {
        auto& b = parent.AddChild<Button>(name);
        b.SetRect(RectTransform::Pinned({0.5f, 0.5f}, centre, size));
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }

    Canvas canvas;
    PointerRouter router;
    std::vector<std::string> clicks;
};

}  // namespace

TEST_F(PointerRoutingTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    auto& ok = AddButton(canvas, "Ok", {-200, 0});
    AddButton(canvas, "Cancel", {200, 0});

    Send(InputEventType::PointerDown, At(-200, 0));
    EXPECT_TRUE(ok.IsPressed());
    Send(InputEventType::PointerUp, At(-200, 10));
    EXPECT_FALSE(ok.IsPressed());

    Send(InputEventType::PointerDown, At(-200, 0));  // pressed on Ok, released on Cancel
    Send(InputEventType::PointerUp, At(200, 0));
    Send(InputEventType::PointerDown, At(0, 0));  // pressed on nothing, released on Ok
    Send(InputEventType::PointerUp, At(-200, 0));

    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
}

TEST_F(PointerRoutingTest, PressesReachTheButtonThroughItsLabelButNotThroughCover) {
    auto& start = AddButton(canvas, "Start", {0, 0});
    auto& label = start.AddChild<Label>("Label", "게임 시작");
    label.SetRect(RectTransform::Stretched());
    label.SetRaycastTarget(true);  // hit first, handled by the button above it
    Tap(At(0, 0));
    EXPECT_EQ(clicks.size(), 1u);

    start.SetInteractable(false);
    Tap(At(0, 0));
    EXPECT_EQ(clicks.size(), 1u);
    start.SetInteractable(true);

    // A popup's full-screen dimmer is an image that handles nothing: it swallows the press.
    auto& dimmer = canvas.AddChild<Image>("Dimmer");
    dimmer.SetRect(RectTransform::Stretched());
    Tap(At(0, 0));
    EXPECT_EQ(clicks.size(), 1u);
    dimmer.SetActive(false);
    Tap(At(0, 0));
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(PointerRoutingTest, ListenersReplacedDuringAClickTakeEffectOnTheNextClick) {
    auto& button = AddButton(canvas, "Popup", {0, 0});
    // A popup button's rule: remove every listener, then add one, from inside a click.
    button.onClick.AddListener([&] {
        button.onClick.RemoveAllListeners();
        button.onClick.AddListener([&] { clicks.push_back("rebound"); });
    });
    Tap(At(0, 0));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Popup"}));  // the listeners of that moment ran once
    EXPECT_EQ(button.onClick.ListenerCount(), 1u);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Popup", "rebound"}));
}

TEST_F(PointerRoutingTest, PressTriggerReportsDownHoldAndUp) {
    auto& trigger = canvas.AddChild<PressTrigger>("Charge");
    trigger.SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {300, 300}));
    std::vector<float> holds;
    int downs = 0, ups = 0;
    trigger.onDown = [&](const PointerEvent&) { ++downs; };
    trigger.onHold = [&](const PointerEvent& e) { holds.push_back(e.heldSeconds); };
    trigger.onUp = [&](const PointerEvent&) { ++ups; };

    Send(InputEventType::PointerDown, At(0, 0));
    for (int frame = 0; frame < 3; ++frame) router.Tick(0.25f);
    Send(InputEventType::PointerUp, At(0, 0));
    router.Tick(0.25f);  // released: no more holding

    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(holds, (std::vector<float>{0.25f, 0.5f, 0.75f}));
}

TEST_F(PointerRoutingTest, DraggingAScrollListScrollsItAndCancelsTheCellsClick) {
    auto& list = canvas.AddChild<ScrollList>("List");
    list.SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {600, 400}));
    GridLayout& grid = list.Content();
    grid.cellSize = {600, 100};
    grid.columns = 1;
    for (int i = 0; i < 10; ++i) {
        auto& cell = grid.AddChild<Button>("Cell" + std::to_string(i));
        cell.onClick.AddListener([this, i] { clicks.push_back("Cell" + std::to_string(i)); });
    }
    canvas.Layout();
    EXPECT_FLOAT_EQ(list.MaxScroll(), 1000 - 400);

    Tap(At(0, 150));  // the top cell, no movement: a click
    EXPECT_EQ(clicks, std::vector<std::string>{"Cell0"});

    // Press on a cell and drag the finger 250 pixels up: the list scrolls, the cell is not clicked.
    Send(InputEventType::PointerDown, At(0, -50));
    Send(InputEventType::PointerMove, At(0, 0));
    Send(InputEventType::PointerMove, At(0, 200));
    Send(InputEventType::PointerUp, At(0, 200));
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 250);

    // Cells moved with the content: the one now under the top of the list is the fourth (index 3).
    Tap(At(0, 140));
    EXPECT_EQ(clicks.back(), "Cell3");

    // Cells scrolled out of the viewport are clipped away from the pointer too.
    Tap(At(0, 260));
    EXPECT_EQ(clicks.back(), "Cell3");

    // Dragging far beyond the end stops at the last row.
    Send(InputEventType::PointerDown, At(0, -150));
    Send(InputEventType::PointerMove, At(0, 900));
    Send(InputEventType::PointerUp, At(0, 900));
    EXPECT_FLOAT_EQ(list.ScrollOffset(), list.MaxScroll());
}

TEST_F(PointerRoutingTest, AReceiverDestroyedMidPressIsForgotten) {
    auto& button = AddButton(canvas, "Doomed", {0, 0});
    Send(InputEventType::PointerDown, At(0, 0));
    button.Destroy();
    canvas.RemoveDestroyed();
    router.Tick(0.1f);
    Send(InputEventType::PointerUp, At(0, 0));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerRoutingTest, RightButtonGoesToThePressReceiverAndTheWheelToTheListUnderThePointer) {
    struct Secondary : PressTrigger {
        using PressTrigger::PressTrigger;
        void OnSecondaryPress(const PointerEvent& e) override { at.push_back(e.screen); }
        std::vector<Vec2> at;
    };
    auto& list = canvas.AddChild<ScrollList>("List");
    list.SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {600, 400}));
    list.Content().cellSize = {600, 100};
    list.Content().columns = 1;
    std::vector<Secondary*> cells;
    for (int i = 0; i < 10; ++i) {
        auto& cell = list.Content().AddChild<Secondary>("Cell" + std::to_string(i));
        cell.SetRaycastTarget(true);
        cells.push_back(&cell);
    }
    canvas.Layout();

    // The right button reaches the cell under it (through the list), and is no left press.
    router.Handle({InputEventType::SecondaryDown, At(0, 150)}, canvas);
    ASSERT_EQ(cells[0]->at.size(), 1u);
    EXPECT_EQ(cells[0]->at[0].y, At(0, 150).y);
    EXPECT_FALSE(router.IsDown());

    // Two notches towards the player scroll two steps down; far up stops at the top; outside the
    // list the wheel reaches nothing.
    router.Handle({InputEventType::Wheel, At(0, 0), -2.0f}, canvas);
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 2 * ScrollList::kWheelStep);
    router.Handle({InputEventType::Wheel, At(0, 0), 9.0f}, canvas);
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 0.0f);
    router.Handle({InputEventType::Wheel, At(0, 600), -2.0f}, canvas);
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 0.0f);
}
