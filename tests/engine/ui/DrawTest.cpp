// What the tree puts on screen: tints, fade groups, clipping, shapes, text and emoji, checked on
// the pixels of the offscreen renderer.

#include "engine/ui/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PlainTextPainter.h"
#include "tests/support/SurfacePixels.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// 540 x 960 pixels: the canvas scale is 0.5, canvas point (x, y) from the centre is pixel
// (270 + x / 2, 480 - y / 2).
class DrawTest : public testing::Test {
protected:
    DrawTest() : app(Config()) { app.SetClearColor(Color::Black()); }

    static MediaConfig Config() {
        MediaConfig config;
        config.offscreen = true;
        config.windowSize = {540, 960};
        config.audio = false;
        return config;
    }
    Node& Root() { return app.Scenes().Persistent(); }
    Image& Box(Node& parent, Vec2 centre, Vec2 size, Color color) {
        auto& image = parent.AddChild<Image>();
        image.SetRect(RectTransform::Pinned({0.5f, 0.5f}, centre, size));
        image.SetColor(color);
        return image;
    }
    void Draw() {
        app.RunFrame();
        frame = app.GetMedia().GetRenderer().ReadPixels();
        ASSERT_TRUE(frame);
    }
    Color Pixel(int x, int y) const { return ColorAt(*frame, x, y); }
    static void ExpectColor(Color actual, Color expected, int tolerance = 2) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
    }
    // Pixels in the rectangle that differ from black, and how many of those are clearly coloured.
    struct Census {
        int lit = 0;
        int colourful = 0;
    };
    Census Count(int x0, int y0, int x1, int y1) const {
        Census c;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color p = Pixel(x, y);
                if (p.r + p.g + p.b > 30) ++c.lit;
                if (std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60) ++c.colourful;
            }
        return c;
    }

    Application app;
    SurfacePtr frame;
};

}  // namespace

TEST_F(DrawTest, TintsFadeGroupsAndHiddenNodes) {
    Box(Root(), {-300, 600}, {200, 200}, Color::Hex(0xFF0000));
    auto& group = Root().AddChild<Node>("Group");
    group.SetRect(RectTransform::Stretched());
    group.SetGroupAlpha(0.5f);
    Box(group, {0, 600}, {200, 200}, Color::White());
    auto& inner = group.AddChild<Node>("Inner");
    inner.SetRect(RectTransform::Stretched());
    inner.SetGroupAlpha(0.5f);
    Box(inner, {300, 600}, {200, 200}, Color::White());
    Box(Root(), {0, 0}, {200, 200}, Color::White()).SetActive(false);
    Draw();
    ExpectColor(Pixel(120, 180), Color::Hex(0xFF0000));
    ExpectColor(Pixel(270, 180), Color{128, 128, 128});  // half
    ExpectColor(Pixel(420, 180), Color{64, 64, 64});     // half of half
    ExpectColor(Pixel(270, 480), Color::Black());        // hidden
}

TEST_F(DrawTest, ClippingParentsCutTheirChildren) {
    auto& window = Box(Root(), {0, 0}, {200, 200}, Color::Hex(0x0000FF));
    window.SetClipChildren(true);
    Box(window, {0, 150}, {100, 200}, Color::Hex(0x00FF00));  // pokes 100 units out of the top
    Draw();
    // The window spans pixel rows 430..530, the child 355..455.
    ExpectColor(Pixel(270, 445), Color::Hex(0x00FF00));  // inside the window
    ExpectColor(Pixel(270, 400), Color::Black());        // the part outside is cut
}

TEST_F(DrawTest, RoundedPanelsHaveSoftCornersAndOutlines) {
    auto& panel = Box(Root(), {0, 0}, {400, 200}, Color::Hex(0x204080));
    panel.SetRoundedFill(60);
    panel.SetOutline(Color::Hex(0xFFC83D), 8);
    Draw();
    // 200 x 100 pixels from (170, 430); corner radius 30 pixels, outline 4 pixels.
    ExpectColor(Pixel(171, 431), Color::Black());        // outside the curve
    ExpectColor(Pixel(270, 431), Color::Hex(0xFFC83D));  // the outline along the top edge
    ExpectColor(Pixel(270, 480), Color::Hex(0x204080));  // the fill
    ExpectColor(Pixel(190, 480), Color::Hex(0x204080));
    // Anti-aliased: some corner pixels are between background and outline.
    int soft = 0;
    for (int i = 0; i < 30; ++i) {
        const Color p = Pixel(170 + i, 430 + 30 - i);
        if (p.r > 10 && p.r < 240) ++soft;
    }
    EXPECT_GT(soft, 0);
}

TEST_F(DrawTest, LabelsDrawTintedTextAndColourEmoji) {
    auto& text = Root().AddChild<Label>("Text", "빚 갚는 슬롯");
    text.SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 400}, {1000, 200}));
    text.Style().fontSize = 100;
    text.Style().color = Color::Hex(0x00FF00);
    auto& emoji = Root().AddChild<Label>("Emoji", "🐖🍺");
    emoji.SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, -400}, {1000, 200}));
    emoji.Style().fontSize = 100;
    emoji.Style().color = Color::White();
    Draw();
    // Text: green glyph pixels in its box, nothing else of any other hue.
    const Census glyphs = Count(20, 230, 520, 330);
    EXPECT_GT(glyphs.lit, 1000);
    for (int y = 230; y < 330; ++y)
        for (int x = 20; x < 520; ++x) {
            const Color p = Pixel(x, y);
            ASSERT_LE(int(p.r) + int(p.b), 4) << x << "," << y;
        }
    // Emoji keep their own colours under a white label colour.
    const Census pictures = Count(20, 630, 520, 730);
    EXPECT_GT(pictures.colourful, 500);
}

TEST_F(DrawTest, SpritesByNameAndMissingOnes) {
    auto& pig = Box(Root(), {-200, 0}, {300, 300}, Color::White());
    pig.SetSprite("emoji:🐖");
    pig.SetPreserveAspect(true);
    auto& missing = Box(Root(), {200, 0}, {300, 300}, Color::White());
    missing.SetSprite("pictures/does-not-exist.png");
    Draw();
    EXPECT_GT(Count(95, 405, 245, 555).colourful, 2000);  // a pink pig
    EXPECT_EQ(Count(295, 405, 445, 555).lit, 0);          // a missing picture draws nothing
    EXPECT_NE(app.Sprites().LastError().find("does-not-exist.png"), std::string::npos);
}

TEST_F(DrawTest, GradientsRunFromTopToBottom) {
    auto& sky = Box(Root(), {0, 0}, {1080, 1920}, Color::White());
    sky.SetGradient(Color::Hex(0xFF0000), Color::Hex(0x0000FF));
    Draw();
    ExpectColor(Pixel(10, 0), Color::Hex(0xFF0000));
    ExpectColor(Pixel(10, 959), Color::Hex(0x0000FF));
    const Color middle = Pixel(10, 480);
    EXPECT_NEAR(middle.r, 127, 3);
    EXPECT_NEAR(middle.b, 127, 3);
}

// A text too big for its label shrinks into the label's box by the label's minimum size, by one
// rule whichever painter draws it: the rich-text one the game installs and the plain one a label
// gets where no text engine is installed. Without a minimum both overflow, which shows the box is
// too small for the text at its own size.
TEST_F(DrawTest, TextsShrinkIntoTheirBoxByOneRuleForBothPainters) {
    struct Case {
        const char* what;
        bool wrap;
    };
    const Case cases[] = {{"wrapped, too tall", true}, {"one line, too wide", false}};
    // 400 x 100 units at (0, 0): pixels x 170..370, y 455..505.
    const Vec2 box{400, 100};
    for (const bool plain : {false, true}) {
        for (const Case& c : cases) {
            for (const float minimum : {0.0f, 12.0f}) {
                auto& label = Root().AddChild<Label>("Text", "슬롯을 돌려 골드를 모으고, 빚을 갚으세요");
                if (plain) label.SetPainter(std::make_unique<PlainTextPainter>());
                label.SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, box));
                label.Style().fontSize = 60;
                label.Style().minFontSize = minimum;
                label.Style().wrap = c.wrap;
                label.Style().color = Color::White();
                Draw();
                const int inside = Count(170, 455, 370, 505).lit;
                const int outside = Count(0, 0, 540, 960).lit - Count(168, 453, 372, 507).lit;
                const std::string where = std::string(plain ? "plain, " : "rich, ") + c.what + ", minimum " +
                                          std::to_string(int(minimum));
                EXPECT_GT(inside, 100) << where;
                if (minimum > 0)
                    EXPECT_EQ(outside, 0) << where;
                else
                    EXPECT_GT(outside, 100) << where;
                label.SetActive(false);
            }
        }
    }
}
