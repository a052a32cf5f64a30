/*
 * Plays pooled sprite animations and target shakes on a virtual clock and checks their length,
 * positions and return to the pool. A kind gets its pool when it is added; Play or EffectFunc then
 * takes an object from it, runs as a task on the frame loop and gives the object back at the end.
 * Time passes only when a test ticks the loop, so durations can be counted in frames of 0.02 s.
 */
#include "presentation/EffectManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/VirtualClock.h"
#include "engine/ui/Canvas.h"
#include "presentation/ChangeSprite.h"
#include "presentation/ShakeEffect.h"
#include "rulecore/ScriptedRandom.h"

namespace {

// A canvas at the phone's size (scale 0.5), a slot-like target on it and the manager, on a clock
// of 20 ms frames: one fixed step per frame.
struct EffectFixture {
    // The target's rectangle is set after the canvas is fitted, so a layout is needed before its
    // world position can be used.
    EffectFixture() {
        canvas->Fit({540, 960});
        target.SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {100.0f, 50.0f}, {180.0f, 180.0f}));
        canvas->Layout();
    }

    // Layout follows the tick because the tasks move nodes, and world positions are brought up to
    // date by a layout.
    void Frame() {
        loop.Tick();
        canvas->Layout();
    }

    // The order of these members matters: the loop needs the clock, and the manager needs both the
    // canvas and the loop's tasks. Members are constructed in the order they are declared.
    engine::VirtualClock clock{0.02f};
    engine::FrameLoop loop{clock};
    std::shared_ptr<engine::Canvas> canvas = std::make_shared<engine::Canvas>();
    engine::Node& target = canvas->AddChild<engine::Node>("Slot");
    EffectManager& effects = canvas->AddChild<EffectManager>(loop.Tasks(), [this] {
        return engine::Vec2{canvas->Scale(), canvas->Scale()};
    });
};

std::vector<std::string> Frames(int count) {
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i) frames.push_back("frame" + std::to_string(i));
    return frames;
}

}  // namespace

TEST(EffectManager, ElevenOverlappingAnimationsGrowThePoolOnceAndLaterPlaysReuseIt) {
    EffectFixture f;
    f.effects.AddFrameEffect(Effect::Blade, Frames(6));
    const EffectObjectPool& pool = *f.effects.Effects.at(Effect::Blade);
    EXPECT_EQ(pool.CreatedCount(), 10u);
    // Six frames take 0.6 s, so the default is 0.1 s a frame. No tick happens between the plays,
    // so all eleven overlap: ten use up the pool and the eleventh makes it grow by another ten.
    for (int i = 0; i < 11; ++i) EXPECT_FLOAT_EQ(f.effects.Play(Effect::Blade, f.target), 0.6f);
    EXPECT_EQ(pool.CreatedCount(), 20u);
    EXPECT_TRUE(f.loop.RunUntilIdle(60));
    EXPECT_EQ(pool.Objs().size(), 20u);
    for (int i = 0; i < 11; ++i) f.effects.Play(Effect::Blade, f.target);
    EXPECT_EQ(pool.CreatedCount(), 20u);
}

TEST(EffectManager, AnAnimationShowsEachFrameOverItsTargetAndThenGoesBackToItsPool) {
    EffectFixture f;
    f.effects.AddFrameEffect(Effect::Heart, Frames(3), 0.1f);
    f.canvas->Layout();  // the pool's node is placed, as a frame's layout would
    const EffectObjectPool& pool = *f.effects.Effects.at(Effect::Heart);
    // The first object in the pool is the one the next play takes, which the check that it is
    // active confirms further down.
    ChangeSprite* const player = dynamic_cast<ChangeSprite*>(pool.Objs().front());
    ASSERT_NE(player, nullptr);

    float reported = -1.0f;
    // Starting the task runs it up to its first wait, so the duration is reported and the player
    // is active before any tick.
    const engine::TaskHandle run = f.loop.Tasks().Start(
        f.effects.Tasks(),
        f.effects.EffectFunc(Effect::Heart, f.target.Weak(), [&](float s) { reported = s; }));
    EXPECT_FLOAT_EQ(reported, 0.3f);
    EXPECT_TRUE(player->IsActive());
    f.canvas->Layout();
    const engine::Vec2 at = player->WorldPosition();
    const engine::Vec2 slot = f.target.WorldPosition();
    EXPECT_NEAR(at.x, slot.x, 0.01f);
    EXPECT_NEAR(at.y, slot.y, 0.01f);

    std::vector<std::string> shown{player->image->SpriteName()};
    while (!run.Done()) {
        f.Frame();
        // A sprite is recorded only when it changes, and only while the player is active, so
        // nothing set after its return to the pool is counted.
        if (player->IsActive() && shown.back() != player->image->SpriteName())
            shown.push_back(player->image->SpriteName());
    }
    EXPECT_EQ(shown, Frames(3));
    EXPECT_FALSE(player->IsActive());
    EXPECT_EQ(pool.Objs().size(), 10u);
    // 0.3 s of frames: done in the frame that reaches 0.3 s, not earlier.
    EXPECT_NEAR(f.loop.Time().time, 0.3, 0.021);
}

TEST(EffectManager, AShakeMovesItsTargetEveryFixedStepAtLeastAQuarterOfItsReachAndEndsWhereItStarted) {
    EffectFixture f;
    // Directions near the poles (tiny x and y, raised to a quarter) mixed with ordinary ones.
    std::vector<float> draws;
    for (int i = 0; i < 40; ++i) {
        draws.push_back(i % 3 == 0 ? 0.999f : 0.2f + 0.02f * i);
        // Keeps only the fractional part, so the draw stays below 1: for i = 8, 1.04 becomes 0.04.
        draws.push_back(0.13f * i - std::floor(0.13f * i));
    }
    ScriptedRandom random(draws);
    f.effects.SetShakeRandom(random);
    f.effects.AddShakeEffect();
    const engine::Vec2 origin = f.target.Rect().anchoredPosition;
    const float scale = f.canvas->Scale();
    // At the canvas scale of 0.5 the limits are 0.125 and 0.5 times kShakeValue. The movement
    // below is multiplied by the same scale to turn canvas units into pixels.
    const float least = 0.25f * scale * ShakeEffect::kShakeValue;  // output pixels
    const float most = 1.0f * scale * ShakeEffect::kShakeValue;

    EXPECT_FLOAT_EQ(f.effects.Play(Effect::Shake, f.target), 0.75f);
    int steps = 0;
    while (f.effects.Tasks().HasTasks()) {
        f.Frame();
        // The frame that ends the shake has already put the target back. Its movement of zero
        // would fail the lower limit, so it is neither checked nor counted.
        if (!f.effects.Tasks().HasTasks()) break;
        ++steps;
        const engine::Vec2 moved = (f.target.Rect().anchoredPosition - origin) * scale;  // in pixels
        EXPECT_GE(std::fabs(moved.x), least - 1e-3f) << "step " << steps;
        EXPECT_GE(std::fabs(moved.y), least - 1e-3f) << "step " << steps;
        EXPECT_LE(std::fabs(moved.x), most + 1e-3f);
        EXPECT_LE(std::fabs(moved.y), most + 1e-3f);
    }
    EXPECT_EQ(steps, 37);  // 0.75 s of 0.02 s steps: the 38th step ends it
    // The comparison is exact, so even a small drift left over from the offsets would fail.
    EXPECT_EQ(f.target.Rect().anchoredPosition, origin);
    EXPECT_EQ(f.effects.Effects.at(Effect::Shake)->Objs().size(), 10u);
}

TEST(EffectManager, TwoShakesOfOneTargetLeaveItWhereItWasBeforeBoth) {
    EffectFixture f;
    f.effects.AddShakeEffect();
    const engine::Vec2 origin = f.target.Rect().anchoredPosition;
    f.effects.Play(Effect::Shake, f.target);
    // Five frames are 0.1 s of the 0.75 s, so the first shake is still running when the second
    // starts. If the second took the displaced position for the origin, the target would end up
    // there.
    for (int i = 0; i < 5; ++i) f.Frame();
    f.effects.Play(Effect::Shake, f.target);  // starts while the target stands displaced
    EXPECT_TRUE(f.loop.RunUntilIdle(200));
    EXPECT_EQ(f.target.Rect().anchoredPosition, origin);
}

TEST(EffectManager, NoneAndKindsWithoutAPoolEndAtOnceReportNothingAndOnlyTheMissingPoolIsLogged) {
    EffectFixture f;
    std::vector<std::string> warnings;
    const int sink = engine::Log::AddSink([&warnings](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
    });
    for (const Effect kind : {Effect::None, Effect::Thunder}) {
        bool reported = false;
        const engine::TaskHandle run = f.loop.Tasks().Start(
            f.effects.Tasks(),
            f.effects.EffectFunc(kind, f.target.Weak(), [&reported](float) { reported = true; }));
        // Done without a single tick, so a caller waiting for the effect loses no frame.
        EXPECT_TRUE(run.Done());
        EXPECT_FALSE(reported);
        EXPECT_EQ(f.effects.Play(kind, f.target), 0.0f);
    }
    engine::Log::RemoveSink(sink);
    // Thunder is warned about twice because both EffectFunc and Play were called for it; None is a
    // valid choice and stays silent.
    EXPECT_EQ(warnings, (std::vector<std::string>{"Thunder", "Thunder"}));
}

TEST(EffectManager, ALaterManagerDestroysItselfAndTheFirstKeepsPlaying) {
    EffectFixture f;
    f.effects.AddFrameEffect(Effect::Blade, Frames(3));
    EffectManager& later = f.canvas->AddChild<EffectManager>(f.loop.Tasks());
    // The destroyed manager can still be asked about its state here because it stays in the canvas
    // until RemoveDestroyed; the reference must not be used after that call.
    EXPECT_TRUE(later.IsInert());
    EXPECT_TRUE(later.IsDestroyed());
    f.canvas->RemoveDestroyed();
    EXPECT_EQ(EffectManager::Instance(), &f.effects);
    EXPECT_FLOAT_EQ(EffectManager::Instance()->Play(Effect::Blade, f.target), 0.3f);
}
