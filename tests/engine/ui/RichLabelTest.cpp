// Labels paint rich text: colour tags, inline sprites from the application's sprite set, links
// found from a screen point, fades without a new layout.

#include <gtest/gtest.h>

#include "engine/ui/Application.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichTextPainter.h"
#include "tests/support/SurfacePixels.h"

using namespace engine;

namespace {

class RichLabelTest : public testing::Test {
protected:
    // 540 x 960 pixels, canvas scale 0.5: a 800 x 300 label in the middle is the pixel rect
    // (70, 405) to (470, 555), its 60-unit font 30 pixels.
    RichLabelTest() : app(Config()) {
        // On black, halving the text's alpha halves the red that reaches the frame, which is what
        // the fade test measures.
        app.SetClearColor(Color::Black());
        app.InlineSprites().Add("Gold", "emoji:🪙");
        // Comes after the sprite is added and before the first Draw, so the label's first layout
        // already knows "Gold".
        app.Text().SpritesChanged();
        group = &app.Scenes().Persistent().AddChild<Node>("Group");
        group->SetRect(RectTransform::Stretched());
        label = &group->AddChild<Label>("Description", kText);
        label->SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {800, 300}));
        label->Style().fontSize = 60;
        label->Style().color = Color::White();
        label->Style().align = TextAlign::Left;
        label->Style().verticalAlign = TextVerticalAlign::Top;
    }

    static MediaConfig Config() {
        MediaConfig config;
        config.offscreen = true;
        config.windowSize = {540, 960};
        config.audio = false;
        return config;
    }
    void Draw() {
        // The frame has to run before its pixels can be read. ASSERT_TRUE needs a function
        // returning void, so the surface goes into a member instead of being returned.
        app.RunFrame();
        frame = app.GetMedia().GetRenderer().ReadPixels();
        ASSERT_TRUE(frame);
    }
    Color Pixel(int x, int y) const { return ColorAt(*frame, x, y); }
    // The reddest pixel of the label's first word.
    int Reddest() const {
        // Green and blue must both stay below 40, so white text and the golden coin do not count.
        // Glyph edges blend with the black background, so the maximum finds a fully covered pixel;
        // with no red at all the result is 0.
        int reddest = 0;
        for (int y = 405; y < 440; ++y)
            for (int x = 70; x < 140; ++x) {
                const Color p = Pixel(x, y);
                if (p.g < 40 && p.b < 40) reddest = std::max<int>(reddest, p.r);
            }
        return reddest;
    }

    static constexpr const char* kText =
        "<color=#FF0000>빨강</color> <link=Gold><sprite name=\"Gold\"></link> 끝";
    Application app;
    Node* group = nullptr;
    Label* label = nullptr;
    SurfacePtr frame;
};

TEST_F(RichLabelTest, DrawsTagsAndSpritesAndFindsLinksOnScreen) {
    Draw();
    auto* painter = dynamic_cast<RichTextPainter*>(&label->Painter());
    ASSERT_NE(painter, nullptr);
    ASSERT_NE(painter->DrawnLayout(), nullptr);
    EXPECT_GT(Reddest(), 200);

    ASSERT_EQ(painter->DrawnLayout()->sprites.size(), 1u);
    const RectF coin = painter->DrawnLayout()->sprites[0].box;
    // The 60-unit font at canvas scale 0.5 gives a sprite box 30 pixels high.
    EXPECT_FLOAT_EQ(coin.h, 30.0f);
    // Sprite boxes are measured in pixels from the label's top-left corner, so (70, 405) is added
    // to get a screen point.
    const Vec2 centre{70.0f + coin.x + coin.w / 2, 405.0f + coin.y + coin.h / 2};
    const Color picture = Pixel(int(centre.x), int(centre.y));
    EXPECT_GT(int(picture.r) - int(picture.b), 60) << "a golden coin";
    EXPECT_EQ(label->LinkAt(centre), "Gold");
    EXPECT_EQ(label->LinkAt({80.0f, 420.0f}), std::nullopt);  // on the red word
}

TEST_F(RichLabelTest, AFadeDimsTheTextWithoutLayingItOutAgain) {
    Draw();
    const int opaque = Reddest();
    const auto& painter = dynamic_cast<RichTextPainter&>(label->Painter());
    EXPECT_EQ(painter.LayoutCount(), 1);
    // Taken after the first frame, so the glyphs the text needs are already counted.
    const size_t glyphTextures = app.Text().Glyphs().Size();
    // The alpha is set on the parent node, so the label has to inherit it. A red of 255 should
    // drop to about 127, and the tolerance of 6 accepts 121 to 133.
    group->SetGroupAlpha(0.5f);
    Draw();
    EXPECT_NEAR(Reddest(), opaque / 2, 6);
    EXPECT_EQ(painter.LayoutCount(), 1);
    EXPECT_EQ(app.Text().Glyphs().Size(), glyphTextures);  // no glyph rendered again
}

}  // namespace
