// Rect transforms, the canvas fit and hit testing: the arithmetic every screen stands on.

#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

struct ResolveCase {
    const char* name;
    RectTransform transform;
    RectF parent;
    Vec2 size;              // expected size
    Vec2 pivotInParent;     // where the pivot lands
    Vec2 topRightInParent;  // where the node's top-right corner lands (rotation and scale applied)
};

RectTransform Make(Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos, Vec2 size, Vec2 scale = {1, 1},
                   float rot = 0) {
    RectTransform t;
    t.anchorMin = amin;
    t.anchorMax = amax;
    t.pivot = pivot;
    t.anchoredPosition = pos;
    t.sizeDelta = size;
    t.scale = scale;
    t.rotation = rot;
    return t;
}

// Parent rectangles are in the parent's units with the origin at the parent's pivot.
const RectF kParent{-200, -100, 400, 200};

const ResolveCase kResolveCases[] = {
    {"centred box",
     Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}),
     kParent,
     {100, 50},
     {0, 0},
     {50, 25}},
    {"moved box",
     Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -20}, {100, 50}),
     kParent,
     {100, 50},
     {30, -20},
     {80, 5}},
    {"top-left pinned",
     Make({0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}),
     kParent,
     {100, 50},
     {-190, 90},
     {-90, 90}},
    {"stretched with margins",
     Make({0, 0}, {1, 1}, {.5f, .5f}, {5, 0}, {-20, -40}),
     kParent,
     {380, 160},
     {5, 0},
     {195, 80}},
    {"top edge strip (pivot top)",
     Make({0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}),
     kParent,
     {400, 60},
     {0, 100},
     {200, 100}},
    {"bottom-right pivot",
     Make({1, 0}, {1, 0}, {1, 0}, {-10, 10}, {80, 40}),
     kParent,
     {80, 40},
     {190, -90},
     {190, -50}},
    {"scaled about pivot",
     Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {2, 3}),
     kParent,
     {100, 50},
     {0, 0},
     {100, 75}},
    {"scaled about a corner pivot",
     Make({.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {2, 2}),
     kParent,
     {100, 50},
     {0, 0},
     {200, 100}},
    // 90 degrees counter-clockwise: the top-right corner (50, 25) turns to (-25, 50).
    {"rotated a quarter turn",
     Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {1, 1}, 90),
     kParent,
     {100, 50},
     {0, 0},
     {-25, 50}},
    {"anchors spread horizontally only",
     Make({.25f, .5f}, {.75f, .5f}, {.5f, .5f}, {0, 0}, {10, 30}),
     kParent,
     {210, 30},
     {0, 0},
     {105, 15}},
    {"parent off centre",
     Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 10}),
     RectF{0, 0, 400, 200},
     {10, 10},
     {200, 100},
     {205, 105}},
};

}  // namespace

TEST(RectTransformTest, ResolvesAnchorsPivotScaleAndRotation) {
    for (const ResolveCase& c : kResolveCases) {
        SCOPED_TRACE(c.name);
        const auto r = c.transform.Resolve(c.parent);
        ExpectNear(r.rect.Size(), c.size, "size");
        ExpectNear(r.toParent.Apply({0, 0}), c.pivotInParent, "pivot");
        ExpectNear(r.toParent.Apply(r.rect.Max()), c.topRightInParent, "top-right corner");
        // The pivot is the origin of the node's own units.
        ExpectNear({r.rect.x + c.transform.pivot.x * r.rect.w, r.rect.y + c.transform.pivot.y * r.rect.h},
                   {0, 0}, "pivot at origin");
    }
}

TEST(RectTransformTest, StretchedInsetsEachEdge) {
    const auto r = RectTransform::Stretched(10, 20, 30, 40).Resolve(kParent);
    const Affine2& m = r.toParent;
    ExpectNear(m.Apply(r.rect.Min()), {-190, -80}, "bottom-left");
    ExpectNear(m.Apply(r.rect.Max()), {170, 60}, "top-right");
}

struct FitCase {
    Vec2i output;
    RectF viewport;
    float scale;
};

TEST(CanvasTest, FitsThePortraitCanvasWithBars) {
    const FitCase cases[] = {
        {{540, 960}, {0, 0, 540, 960}, 0.5f},                       // the default window: exact fit
        {{1080, 1920}, {0, 0, 1080, 1920}, 1.0f},                   // a 1080p phone
        {{1000, 1000}, {218.5f, 0, 562.5f, 1000}, 1000.0f / 1920},  // square: bars left and right
        {{1920, 1080}, {656, 0, 607.5f, 1080}, 1080.0f / 1920},     // landscape desktop
        {{540, 1200}, {0, 120, 540, 960}, 0.5f},                    // a tall phone: bars above and below
        {{541, 961}, {0, 0, 541, 961}, 961.0f / 1920},              // the narrower fit wins
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.output.x << "x" << c.output.y);
        Canvas canvas;
        canvas.Fit(c.output);
        const Letterbox& l = canvas.GetLetterbox();
        EXPECT_NEAR(l.scale, c.scale, 1e-5f);
        // Whole pixels: half-pixel expectations may round either way.
        EXPECT_EQ(l.viewport.x, std::floor(l.viewport.x));
        EXPECT_EQ(l.viewport.w, std::round(l.viewport.w));
        EXPECT_NEAR(l.viewport.x, c.viewport.x, 0.5f);
        EXPECT_NEAR(l.viewport.y, c.viewport.y, 0.5f);
        EXPECT_NEAR(l.viewport.w, c.viewport.w, 1.0f);
        EXPECT_NEAR(l.viewport.h, c.viewport.h, 1.0f);
    }
}

TEST(CanvasTest, MapsCanvasUnitsToPixelsAndWorld) {
    Canvas canvas;
    canvas.Fit({1000, 1000});  // scale 1000/1920, pillarboxed
    auto& corner = canvas.AddChild<Node>("TopLeft");
    corner.SetRect(RectTransform::Pinned({0, 1}, {100, -200}, {50, 50}));
    canvas.Layout();
    const Letterbox& l = canvas.GetLetterbox();
    // The pivot (the node's top-left) is 100 units right and 200 down from the canvas's top-left.
    const Vec2 pixel = corner.ToScreen().Apply({0, 0});
    ExpectNear(pixel, {l.viewport.x + 100 * l.scale, l.viewport.y + 200 * l.scale}, "screen");
    EXPECT_NEAR(corner.PixelsPerUnit(), l.scale, 1e-5f);
    // World: pixels from the canvas's bottom-left, y up.
    ExpectNear(corner.WorldPosition(), {100 * l.scale, (1920 - 200) * l.scale}, "world");

    corner.SetWorldPosition({10, 20});
    canvas.Layout();
    ExpectNear(corner.WorldPosition(), {10, 20}, "moved in world");
}

namespace {

// A 1080 x 1920 canvas at scale 1: pixels and canvas units line up (y flipped), which keeps the
// expected points readable.
class HitTestTest : public testing::Test {
protected:
    HitTestTest() { canvas.Fit({1080, 1920}); }

    Image& Box(Node& parent, const char* name, Vec2 centre, Vec2 size) {
        auto& image = parent.AddChild<Image>(name);
        image.SetRect(RectTransform::Pinned({0.5f, 0.5f}, centre, size));
        return image;
    }
    // Screen pixel of a canvas point given relative to the canvas centre (y up).
    static Vec2 At(float x, float y) { return {540 + x, 960 - y}; }
    std::string HitName(Vec2 screen) {
        canvas.Layout();
        Node* hit = canvas.HitTest(screen);
        return hit ? hit->Name() : "nothing";
    }

    Canvas canvas;
};

}  // namespace

TEST_F(HitTestTest, FindsTheTopmostTargetRespectingTransforms) {
    Box(canvas, "Back", {0, 0}, {600, 600});
    Box(canvas, "Front", {100, 0}, {200, 200});  // later sibling: drawn and hit on top
    auto& rotated = Box(canvas, "Diamond", {-200, 200}, {100, 100});
    rotated.Rect().rotation = 45;  // corners now point up/down/left/right, 70.7 from the centre
    auto& scaled = Box(canvas, "Scaled", {200, -200}, {50, 50});
    scaled.Rect().scale = {3, 1};  // 150 wide, 50 high
    auto& parent = Box(canvas, "Parent", {0, -250}, {100, 40});
    parent.Rect().rotation = 90;
    Box(parent, "Child", {0, 0}, {20, 20}).Rect().anchoredPosition = {40, 0};  // ends up 40 above the parent
    auto& hidden = Box(canvas, "Hidden", {0, 0}, {50, 50});
    hidden.SetActive(false);
    auto& ghost = Box(canvas, "Ghost", {-100, 0}, {50, 50});
    ghost.SetRaycastTarget(false);  // drawn, never hit

    struct Case {
        Vec2 point;
        const char* expected;
    };
    const Case cases[] = {
        {At(100, 0), "Front"},      {At(-250, -250), "Back"}, {At(-20, 0), "Back"},  // under the hidden box
        {At(-100, 0), "Back"},       // under the box that is no target
        {At(-200, 265), "Diamond"},  // the upper tip, outside the unrotated square
        {At(-155, 245), "Back"},     // inside the unrotated square's corner, outside the diamond
        {At(270, -200), "Scaled"},   // beyond the unscaled width, inside the scaled one
        {At(200, -230), "Back"},     // below the scaled height
        {At(0, -210), "Child"},      // rotated with its parent: 40 along the parent's x is up
        {At(40, -250), "Back"},      // where the child would be without the rotation
        {At(800, 0), "nothing"},
    };
    for (const Case& c : cases) EXPECT_EQ(HitName(c.point), c.expected) << c.point.x << "," << c.point.y;
}

TEST_F(HitTestTest, ClippingAndDisabledSubtreesStopHits) {
    auto& window = Box(canvas, "Window", {0, 0}, {200, 200});
    window.SetClipChildren(true);
    Box(window, "Inside", {0, 150}, {100, 200});  // sticks out of the window's top
    auto& popup = Box(canvas, "Popup", {300, 0}, {200, 200});
    Box(popup, "PopupButton", {0, 0}, {50, 50});

    EXPECT_EQ(HitName(At(0, 90)), "Inside");
    EXPECT_EQ(HitName(At(0, 150)), "nothing");  // the part outside the window is cut off
    EXPECT_EQ(HitName(At(300, 0)), "PopupButton");
    popup.SetPointerEnabled(false);
    EXPECT_EQ(HitName(At(300, 0)), "nothing");
}

TEST(GridLayoutTest, PlacesShownChildrenRowByRowAndFitsItsHeight) {
    Canvas canvas;
    canvas.Fit({1080, 1920});
    auto& grid = canvas.AddChild<GridLayout>("Grid");
    grid.SetRect(RectTransform::Pinned({0, 1}, {0, 0}, {1080, 0}));
    grid.cellSize = {200, 100};
    grid.spacing = {20, 10};
    grid.columns = 3;
    grid.padding = {30, 0, 40, 50};
    std::vector<Node*> cells;
    for (int i = 0; i < 8; ++i) cells.push_back(&grid.AddChild<Node>("Cell"));
    cells[3]->SetActive(false);  // hidden cells leave no gap
    canvas.Layout();

    // Seven shown cells in three columns: three rows.
    EXPECT_FLOAT_EQ(grid.HeightFor(7), 40 + 3 * 100 + 2 * 10 + 50);
    EXPECT_FLOAT_EQ(grid.LocalRect().h, grid.HeightFor(7));
    struct Expect {
        int cell;
        float left, top;  // from the grid's top-left corner, y down
    };
    const Expect expected[] = {{0, 30, 40}, {2, 470, 40}, {4, 30, 150}, {5, 250, 150}, {7, 30, 260}};
    const Vec2 gridTopLeft =
        grid.ToScreen().Apply({grid.LocalRect().x, grid.LocalRect().y + grid.LocalRect().h});
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.cell);
        const Node& cell = *cells[e.cell];
        const Vec2 topLeft =
            cell.ToScreen().Apply({cell.LocalRect().x, cell.LocalRect().y + cell.LocalRect().h});
        ExpectNear(topLeft - gridTopLeft, {e.left, e.top}, "cell corner");
        ExpectNear(cell.LocalRect().Size(), {200, 100}, "cell size");
    }
}

TEST(NodeTest, DestroyedNodesLeaveAtTheEndOfTheFrameAndWeakReferencesNotice) {
    Canvas canvas;
    auto& panel = canvas.AddChild<Node>("Panel");
    auto& child = panel.AddChild<Node>("Child");
    std::weak_ptr<Node> weakChild = child.Weak();
    panel.Destroy();
    EXPECT_FALSE(panel.IsActiveInTree());           // gone from sight at once
    EXPECT_EQ(canvas.Find("Panel/Child"), &child);  // but still there until the frame ends
    canvas.RemoveDestroyed();
    EXPECT_EQ(canvas.Find("Panel"), nullptr);
    EXPECT_TRUE(weakChild.expired());
}

TEST(NodeTest, ShownAndHiddenFollowTheWholeTree) {
    struct Watch : Node {
        int shown = 0, hidden = 0;
        void OnShown() override { ++shown; }
        void OnHidden() override { ++hidden; }
    };
    Canvas canvas;
    auto& parent = canvas.AddChild<Node>("Parent");
    auto& watch = parent.AddChild<Watch>();
    EXPECT_EQ(watch.shown, 1);  // added to a shown tree
    parent.SetActive(false);
    EXPECT_EQ(watch.hidden, 1);
    watch.SetActive(false);  // already invisible: no news
    parent.SetActive(true);
    EXPECT_EQ(watch.shown, 1);
    watch.SetActive(true);
    EXPECT_EQ(watch.shown, 2);
    auto& other = canvas.AddChild<Node>("Other");
    other.SetActive(false);
    watch.SetParent(other);  // moved under a hidden parent
    EXPECT_EQ(watch.hidden, 2);
    EXPECT_EQ(watch.Parent(), &other);
}
