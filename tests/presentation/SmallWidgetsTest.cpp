// The self-running widgets, frame by frame: fading, frame and text cycling, self-hiding, gliding
// and turning, in game time unless told to ignore it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/ItemData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/AlphaObj.h"
#include "presentation/AnimationObj.h"
#include "presentation/DisableObj.h"
#include "presentation/MoveLoopObj.h"
#include "presentation/ResultEffect.h"
#include "presentation/RotationObj.h"
#include "presentation/TextAnimaion.h"
#include "presentation/WidgetTime.h"

namespace {

// The game's time scale for one test.
struct ScopedTimeScale {
    explicit ScopedTimeScale(float scale) {
        // The source is shared by all widgets, so it stays in force until this object goes. It
        // holds its own copy of the scale.
        WidgetTime::SetScaleSource([scale] { return scale; });
    }
    // Clears the source even when a fatal check leaves the test early, so the scale can't leak
    // into the next test.
    ~ScopedTimeScale() { WidgetTime::SetScaleSource({}); }
};

// Hides and shows a widget, as a screen does when it opens.
void Reshow(engine::Node& node) {
    // Switching off first makes the second call a real change even for a widget that is already
    // active; the widgets take their starting state when they are shown.
    node.SetActive(false);
    node.SetActive(true);
}

}  // namespace

TEST(SmallWidgets, AlphaObjFadesUpTurnsAboveOneAndFadesDownAgain) {
    struct Case {
        const char* what;
        bool reverse;
        bool ignore;
        float timeScale;
        std::vector<float> progress;  // after each 0.25 s frame
    };
    // Each frame moves the progress by 0.25 times the time scale. The direction turns only once an
    // end has been passed, not when it is reached: 1.0 still goes on to 1.25, and the next frame
    // comes back to 1.0. In doubled time the steps are 0.5, so the peak is 1.5.
    const Case cases[] = {
        {"from invisible, rising", false, false, 1.0f, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.0f, 0.75f}},
        {"from full, falling", true, false, 1.0f, {0.75f, 0.5f, 0.25f, 0.0f, -0.25f, 0.0f, 0.25f}},
        {"twice as fast in a doubled game time", false, false, 2.0f, {0.5f, 1.0f, 1.5f, 1.0f, 0.5f}},
        {"real time when told to ignore the game's", false, true, 2.0f, {0.25f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the node tree, so the tree is destroyed first and the scale outlives the
        // widgets that use it.
        const ScopedTimeScale scale(c.timeScale);
        auto root = std::make_shared<engine::Node>("Root");
        engine::Image& picture = root->AddChild<engine::Image>("Badge");
        AlphaObj& fade = root->AddChild<AlphaObj>();
        // The target and colour are set before Reshow(), because showing the widget already paints
        // its starting alpha.
        fade.graphic = &picture;
        fade.color = engine::Color{200, 100, 50, 255};
        fade.Reverse = c.reverse;
        fade.Ignore = c.ignore;
        Reshow(fade);
        EXPECT_EQ(picture.GetColor().a, c.reverse ? 255 : 0);
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.progress.size(); ++i) {
            root->UpdateTree(0.25f);
            seen.push_back(fade.Progress());
        }
        // Exact comparison of floats works here because all the steps are multiples of a quarter,
        // which binary floats hold without rounding.
        EXPECT_EQ(seen, c.progress);
        EXPECT_EQ(picture.GetColor().r, 200);  // only the alpha fades
    }

    // Past either end the colour stays clamped.
    auto root = std::make_shared<engine::Node>("Root");
    engine::Label& label = root->AddChild<engine::Label>("Touch", "터치하여 시작");
    AlphaObj& fade = root->AddChild<AlphaObj>();
    fade.graphic = &label;
    // At speed 5 a single frame of 0.25 s gives 1.25. Unclamped, that would be an alpha of about
    // 319, beyond the 255 a colour channel allows.
    fade.speed = 5.0f;
    Reshow(fade);
    root->UpdateTree(0.25f);  // progress 1.25
    EXPECT_EQ(label.Style().color.a, 255);
}

TEST(SmallWidgets, FrameAndTextCyclesStepAfterMoreThanTheirTimeAndLoopOrStayOnTheLast) {
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        auto root = std::make_shared<engine::Node>("Root");
        engine::Image& picture = root->AddChild<engine::Image>("Torch");
        AnimationObj& animation = root->AddChild<AnimationObj>();
        animation.image = &picture;
        animation.Loop = loop;
        engine::Label& label = root->AddChild<engine::Label>("Loading");
        TextAnimaion& dots = root->AddChild<TextAnimaion>();
        dots.text = &label;
        dots.texts = {"로딩 중.", "로딩 중..", "로딩 중..."};
        dots.Loop = loop;
        // The texts are assigned as a plain field, so the label gets its first one only when the
        // widget is shown. The picture needs no such step, as Setting() shows the first frame
        // itself.
        Reshow(dots);
        animation.Setting({"torch0", "torch1", "torch2"});
        EXPECT_EQ(picture.SpriteName(), "torch0");
        EXPECT_EQ(label.Text(), "로딩 중.");

        // 0.1 s frames against 0.25 s: the frame changes on every third one (0.3 s > 0.25 s).
        std::vector<std::string> sprites, texts;
        // Samples are taken after 0.3, 0.6, 0.9 and 1.2 s. Four samples of three frames are enough
        // to see the step past the last one, where looping and stopping part ways.
        for (int i = 0; i < 12; ++i) {
            root->UpdateTree(0.1f);
            if (i % 3 == 2) {
                sprites.push_back(picture.SpriteName());
                texts.push_back(label.Text());
            }
        }
        if (loop) {
            EXPECT_EQ(sprites, (std::vector<std::string>{"torch1", "torch2", "torch0", "torch1"}));
            EXPECT_EQ(texts, (std::vector<std::string>{"로딩 중..", "로딩 중...", "로딩 중.", "로딩 중.."}));
        } else {
            // Without looping the last frame is reached at the second sample and then held.
            EXPECT_EQ(sprites, (std::vector<std::string>{"torch1", "torch2", "torch2", "torch2"}));
            EXPECT_EQ(texts,
                      (std::vector<std::string>{"로딩 중..", "로딩 중...", "로딩 중...", "로딩 중..."}));
        }
        // By now the picture is on its second frame when looping and on its last when not, so both
        // rounds prove that showing it resets the cycle.
        Reshow(animation);  // shown again: from the first frame
        EXPECT_EQ(picture.SpriteName(), "torch0");
    }
}

TEST(SmallWidgets, DisableObjHidesAfterItsLiveTimeAndSettingShowsItForAFullOneAgain) {
    // The frame lengths below count double: 0.3 s of frames uses up 0.6 s of the notice's time.
    const ScopedTimeScale scale(2.0f);  // game time runs twice as fast: 0.5 s of frames is 1 s
    auto root = std::make_shared<engine::Node>("Root");
    DisableObj& notice = root->AddChild<DisableObj>();
    notice.Setting();
    root->UpdateTree(0.3f);
    EXPECT_TRUE(notice.IsActive());
    // Without this restart the next 0.3 s would bring the total to 1.2 s and hide the notice; with
    // it the count is back at 0.6 s.
    notice.Setting();  // restarts the timer
    root->UpdateTree(0.3f);
    EXPECT_TRUE(notice.IsActive());
    // Adds 0.4 s to the 0.6 s since the restart, which completes the full second.
    root->UpdateTree(0.2f);
    EXPECT_FALSE(notice.IsActive());
    Reshow(notice);  // shown some other way: a full live time too
    // 0.9 s of game time, just short of the limit, so any time left over from before would hide
    // the notice here.
    root->UpdateTree(0.45f);
    EXPECT_TRUE(notice.IsActive());
}

TEST(SmallWidgets, MoveLoopGlidesBetweenItsPositionsAndRotationTurnsFromZeroBelow360) {
    auto root = std::make_shared<engine::Node>("Root");
    MoveLoopObj& arrow = root->AddChild<MoveLoopObj>();
    arrow.Start_Pos = {0.0f, 0.0f};
    arrow.End_Pos = {100.0f, -40.0f};
    // Speed 2 with frames of 0.125 s moves the progress by 0.25 a frame.
    arrow.speed = 2.0f;
    Reshow(arrow);
    // Showing the arrow places it on its start position before any frame has run.
    EXPECT_EQ(arrow.Rect().anchoredPosition, (engine::Vec2{0.0f, 0.0f}));
    std::vector<float> xs;
    for (int i = 0; i < 7; ++i) {
        root->UpdateTree(0.125f);
        xs.push_back(arrow.Rect().anchoredPosition.x);
    }
    // Progress 0.25, 0.5, 0.75, 1, 1.25 (held at the end), then back: 1, 0.75.
    EXPECT_EQ(xs, (std::vector<float>{25.0f, 50.0f, 75.0f, 100.0f, 100.0f, 100.0f, 75.0f}));
    // Both axes share one progress: at 0.75 on the way back, y is 0.75 * -40 = -30.
    EXPECT_FLOAT_EQ(arrow.Rect().anchoredPosition.y, -30.0f);

    RotationObj& halo = root->AddChild<RotationObj>();
    halo.speed = 100.0f;
    // An angle other than zero, so the check after Reshow() proves that showing the widget resets
    // it.
    halo.Rect().rotation = 123.0f;
    Reshow(halo);
    EXPECT_EQ(halo.Rect().rotation, 0.0f);
    // Four frames of 1 s at 100 degrees a second make 400, and 400 - 360 leaves 40.
    for (int i = 0; i < 4; ++i) root->UpdateTree(1.0f);
    EXPECT_FLOAT_EQ(halo.Rect().rotation, 40.0f);  // 400 degrees, kept below a full turn
}

TEST(SmallWidgets, ResultEffectTakesTheRarityColourAndWhiteForTheCommonest) {
    auto root = std::make_shared<engine::Node>("Root");
    ResultEffect& glow = root->AddChild<ResultEffect>();
    engine::Image& ring = glow.AddChild<engine::Image>("Ring");
    engine::Image& rays = glow.AddChild<engine::Image>("Rays");
    // The glow colours the images in this list, so the test fills it by hand after adding them as
    // children.
    glow.Images = {&ring, &rays};
    const ItemRare rarest = ItemRare::Unique;
    glow.Setting(rarest);
    // Taken from the game's own colour table, so changing a rarity's colour there doesn't break
    // the test.
    const RgbColor expected = ItemData::GetRareColor(rarest);
    for (const engine::Image* image : glow.Images) {
        EXPECT_EQ(image->GetColor().r, expected.r);
        EXPECT_EQ(image->GetColor().g, expected.g);
        EXPECT_EQ(image->GetColor().b, expected.b);
    }
    // Runs on the images that were just coloured, so white has to be written over the old colour
    // and not merely left alone. The checks below split the three channels between the two images.
    glow.Setting(ItemRare::Normal);
    EXPECT_EQ(ring.GetColor().r, 255);
    EXPECT_EQ(rays.GetColor().g, 255);
    EXPECT_EQ(rays.GetColor().b, 255);
}
