// The frame loop with scenes, input and hooks, offscreen.

#include "engine/core/Task.h"
#include "engine/ui/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// Drives an Application by counted frames in a 270 x 480 offscreen window without sound and checks
// what scenes, tasks, input and drawing did in them. Nearly all tests follow one path: register a
// scene factory under a name, request that name, run a frame so the load takes effect at its end,
// then inject events or run more frames and check. The hooks of the scripted scene capture the
// test's locals by reference, which is how results get from inside a frame back to the test.
// Offscreen frames last 1/60 s, so frame counts stand for exact times.
MediaConfig Offscreen() {
    MediaConfig config;
    config.offscreen = true;
    config.windowSize = {270, 480};
    config.audio = false;
    return config;
}

// A scene that runs what the test gives it.
struct ScriptedScene : Scene {
    // An empty hook is skipped, so a scene with none set serves as a plain target to switch to.
    std::function<void(Application&, Scene&)> onLoad;
    std::function<void(Application&)> onUpdate;
    // Null means unloads are not counted.
    int* unloads = nullptr;

    void Load(Application& app) override {
        // The scene passes itself along so that the hook can reach its root node and its task
        // scope.
        if (onLoad) onLoad(app, *this);
    }
    void Update(Application& app, float) override {
        if (onUpdate) onUpdate(app);
    }
    void Unload(Application&) override {
        if (unloads) ++*unloads;
    }
};

// The coroutine keeps only the pointer across the wait, so the counter must outlive the task.
Task SetAfter(float seconds, int* counter) {
    co_await Wait(seconds);
    ++*counter;
}

}  // namespace

TEST(ApplicationTest, SceneTasksRunInFramesAndStopWithTheirScene) {
    Application app(Offscreen());
    int done = 0;
    app.Scenes().Register("Timer", [&] {
        auto scene = std::make_unique<ScriptedScene>();
        scene->onLoad = [&](Application& a, Scene& s) {
            // Starting both waits in the scene's own scope, not on the application alone, is what
            // ties them to the scene's lifetime.
            a.Tasks().Start(s.Tasks(), SetAfter(0.1f, &done));
            a.Tasks().Start(s.Tasks(), SetAfter(1.0f, &done));
        };
        return scene;
    });
    app.Scenes().Register("Other", [] { return std::make_unique<ScriptedScene>(); });
    app.Scenes().Load("Timer");
    app.Run(10);  // loaded at the end of frame 1; 0.1 s is 6 frames of 1/60 s
    EXPECT_EQ(done, 1);
    app.Scenes().Load("Other");
    // 100 frames are about 1.67 s, well past the 1 s wait, so a task that had survived the scene
    // change would have raised the counter to 2.
    app.Run(100);
    EXPECT_EQ(done, 1);  // the second wait was stopped with its scene
    EXPECT_TRUE(app.Tasks().Idle());
}

TEST(ApplicationTest, SceneLoadsHappenAtTheEndOfTheFrame) {
    Application app(Offscreen());
    int unloads = 0;
    // A weak pointer does not keep the root alive, so its expiry proves that the node was really
    // destroyed.
    std::weak_ptr<Node> firstRoot;
    bool requestSecond = false;
    std::string sceneSeenAfterRequest;
    app.Scenes().Register("First", [&] {
        auto scene = std::make_unique<ScriptedScene>();
        scene->onLoad = [&](Application&, Scene& s) { firstRoot = s.Root().Weak(); };
        scene->onUpdate = [&](Application& a) {
            if (!requestSecond) return;
            a.Scenes().Load("Second");
            // Read in the same update right after the request, to show that Load only queues the
            // change.
            sceneSeenAfterRequest = a.Scenes().CurrentName();
        };
        scene->unloads = &unloads;
        return scene;
    });
    app.Scenes().Register("Second", [] { return std::make_unique<ScriptedScene>(); });

    app.Scenes().Load("First");
    // Before any frame has run the request is still pending and there is no current scene.
    EXPECT_EQ(app.Scenes().Current(), nullptr);
    app.RunFrame();
    ASSERT_EQ(app.Scenes().CurrentName(), "First");

    auto& manager = app.Scenes().Persistent().AddChild<Node>("SoundManager");
    requestSecond = true;
    app.RunFrame();
    EXPECT_EQ(sceneSeenAfterRequest, "First");  // still the old scene for the rest of the frame
    EXPECT_EQ(app.Scenes().CurrentName(), "Second");
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(firstRoot.expired());  // its nodes are gone with it
    // Comparing addresses shows that the very same node outlived the scene change, not a new one
    // of the same name.
    EXPECT_EQ(app.Scenes().Persistent().Find("SoundManager"), &manager);

    app.Scenes().Load("NoSuchScene");  // reported and ignored
    EXPECT_FALSE(app.Scenes().HasPendingLoad());
}

TEST(ApplicationTest, BackKeyIsSeenForOneFrameAndQuitEndsTheRun) {
    Application app(Offscreen());
    std::vector<bool> back;
    app.Scenes().Register("Watch", [&] {
        auto scene = std::make_unique<ScriptedScene>();
        scene->onUpdate = [&](Application& a) { back.push_back(a.Input().BackPressed()); };
        return scene;
    });
    app.Scenes().Load("Watch");
    // This frame loads the scene only at its end, after updates, so it adds no entry; the two
    // later frames give the two expected values.
    app.RunFrame();
    app.Inject({InputEventType::Back, {}});
    app.RunFrame();
    app.RunFrame();
    EXPECT_EQ(back, (std::vector<bool>{true, false}));

    app.Inject({InputEventType::Quit, {}});
    // The frame that handles the quit is counted and the other 99 are not run.
    EXPECT_EQ(app.Run(100), 1);
    EXPECT_TRUE(app.IsQuitting());
}

TEST(ApplicationTest, OffscreenTimeIsExactAndFixedStepsKeepTheirRate) {
    Application app(Offscreen());
    int fixedSteps = 0;
    double frameTime = 0;
    // A frame of 1/60 s is shorter than a step of 0.02 s, so some frames run no step: 60 frames
    // share 50 steps.
    app.Loop().OnFixedStep([&](const FrameTime& time) {
        ++fixedSteps;
        EXPECT_FLOAT_EQ(time.deltaTime, 0.02f);
    });
    app.Loop().OnUpdate([&](const FrameTime& time) { frameTime += time.deltaTime; });
    app.Run(60);
    // Frames are 1/60 s to the microsecond.
    EXPECT_NEAR(frameTime, 1.0, 1e-4);
    EXPECT_NEAR(app.Time().time, 1.0, 1e-4);
    EXPECT_EQ(app.Time().frameCount, 60u);
    EXPECT_EQ(fixedSteps, 50);  // one second in steps of 0.02 s
}

TEST(ApplicationTest, InjectedPointerEventsClickButtonsOfTheScene) {
    Application app(Offscreen());
    int clicks = 0;
    app.Scenes().Register("Menu", [&] {
        auto scene = std::make_unique<ScriptedScene>();
        scene->onLoad = [&](Application&, Scene& s) {
            auto& b = s.Root().AddChild<Button>("Play");
            // Pinned to the centre, the button covers x 85 to 185 and y 215 to 265 in window
            // pixels.
            b.SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {400, 200}));
            b.onClick.AddListener([&] { ++clicks; });
        };
        return scene;
    });
    app.Scenes().Load("Menu");
    app.RunFrame();
    // 270 x 480 pixels: the canvas scale is 0.25 and the button covers 100 x 50 pixels at the centre.
    EXPECT_FLOAT_EQ(app.CanvasScale(), 0.25f);
    app.Inject({InputEventType::PointerDown, {135, 240}});
    // The release is 45 pixels right of the press but still inside the button, so it counts as a
    // click.
    app.Inject({InputEventType::PointerUp, {180, 260}});
    app.RunFrame();
    app.Inject({InputEventType::PointerDown, {135, 200}});  // above the button
    app.Inject({InputEventType::PointerUp, {135, 200}});
    app.RunFrame();
    EXPECT_EQ(clicks, 1);
}

TEST(ApplicationTest, DrawingOnlyChangesLeavesStillFramesUndrawn) {
    Application app(Offscreen());
    EXPECT_FALSE(app.DrawsOnlyChanges());  // offscreen draws every frame unless asked
    app.SetDrawOnlyChanges(true);
    Image* box = nullptr;
    app.Scenes().Register("Still", [&] {
        auto scene = std::make_unique<ScriptedScene>();
        scene->onLoad = [&](Application&, Scene& s) {
            box = &s.Root().AddChild<Image>("Box");
            box->SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {400, 200}));
            box->SetColor(Color::Hex(0x3366CC));
        };
        return scene;
    });
    app.Scenes().Load("Still");
    app.Run(2);  // the first frame draws the empty canvas, the second the loaded scene
    // Baseline taken once the loaded scene is on screen; from here on each new picture needs a
    // cause.
    const std::uint64_t drawn = app.FramesDrawn();
    app.Run(30);
    EXPECT_EQ(app.FramesDrawn(), drawn) << "nothing changed, nothing drawn";

    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"colour", [&] { box->SetColor(Color::Hex(0x3366CD)); }},
        {"position", [&] { box->Rect().anchoredPosition.x += 4; }},
        {"hidden", [&] { box->SetActive(false); }},
        {"shown again", [&] { box->SetActive(true); }},
    };
    // The changes build on one another in this order: the box must be hidden before it can be
    // shown again. Of the five frames after each change, one draws and four stay still.
    for (const auto& c : changes) {
        c.apply();
        const std::uint64_t before = app.FramesDrawn();
        app.Run(5);
        EXPECT_EQ(app.FramesDrawn(), before + 1) << c.change << " is drawn once";
    }
    // A screenshot is always drawn, and shows the frame on screen.
    const std::string path = ::testing::TempDir() + "still.png";
    app.RequestScreenshot(path);
    const std::uint64_t before = app.FramesDrawn();
    app.RunFrame();
    // Nothing has changed since the last picture, so the request alone causes this draw.
    EXPECT_EQ(app.FramesDrawn(), before + 1);
    EXPECT_FALSE(app.ScreenshotError().has_value());
}

TEST(ApplicationTest, AnAmbientDrawRateThinsOutMotionButNotWhatInputChanges) {
    Application app(Offscreen());  // frames of exactly 1/60 s
    app.SetDrawOnlyChanges(true);
    Image* box = nullptr;
    int step = 0;
    app.Scenes().Register("Moving", [&] {
        auto scene = std::make_unique<ScriptedScene>();
        scene->onLoad = [&](Application&, Scene& s) {
            box = &s.Root().AddChild<Image>("Box");
            box->SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {400, 200}));
        };
        // Something moves in every frame.
        scene->onUpdate = [&](Application&) { box->Rect().anchoredPosition.x = float(++step % 50); };
        return scene;
    });
    app.Scenes().Load("Moving");
    app.Run(2);

    struct Case {
        float rate;
        std::uint64_t drawnInASecond;
    };
    // Rate 0 sets no limit, so all 60 frames draw; 15 draws one frame in four and 20 one in three.
    for (const Case c : {Case{0.0f, 60}, Case{15.0f, 15}, Case{20.0f, 20}}) {
        SCOPED_TRACE("rate " + std::to_string(c.rate));
        app.SetAmbientDrawRate(c.rate);
        // Four frames are the longest gap among these rates, the one at 15 per second.
        app.Run(4);  // past the previous rate's last picture
        const std::uint64_t before = app.FramesDrawn();
        app.Run(60);
        EXPECT_EQ(app.FramesDrawn() - before, c.drawnInASecond);
    }

    // Right after a picture the next would wait 1/20 s; a pointer move is drawn in its own frame.
    std::uint64_t before = app.FramesDrawn();
    while (app.FramesDrawn() == before) app.RunFrame();
    // The loop has just stopped on a drawn frame, and the rate is still 20 from the last case, so
    // without input the next two frames would go undrawn.
    before = app.FramesDrawn();
    app.Inject({InputEventType::PointerMove, {10, 10}});
    app.RunFrame();
    EXPECT_EQ(app.FramesDrawn(), before + 1);
    // And a screenshot is taken in the frame it was asked for.
    app.RequestScreenshot(::testing::TempDir() + "moving.png");
    app.RunFrame();
    // Two consecutive frames were drawn, one for the pointer and one for the screenshot.
    EXPECT_EQ(app.FramesDrawn(), before + 2);
}

TEST(ApplicationTest, AMouseOverAButtonHoversItUntilItLeavesOrPresses) {
    Application app(Offscreen());
    Button* button = nullptr;
    app.Scenes().Register("Menu", [&] {
        auto scene = std::make_unique<ScriptedScene>();
        scene->onLoad = [&](Application&, Scene& s) {
            button = &s.Root().AddChild<Button>("Play");
            button->SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {400, 200}));
        };
        return scene;
    });
    app.Scenes().Load("Menu");
    app.RunFrame();
    // The first point is the centre of the button, the second lies left of and above it.
    const Vec2 over{135, 240}, beside{20, 20};
    const struct {
        InputEventType type;
        Vec2 at;
        bool hovered;
    } steps[] = {
        {InputEventType::PointerMove, beside, false}, {InputEventType::PointerMove, over, true},
        {InputEventType::PointerMove, beside, false}, {InputEventType::PointerMove, over, true},
        {InputEventType::PointerDown, over, false},  // pressed, not hovered
        {InputEventType::PointerUp, over, false},    // a lifted finger hovers nothing
        {InputEventType::PointerMove, over, true},
    };
    // One event per frame, and each step starts from the state the previous one left: after the
    // release the pointer is still over the button, yet it takes another move to hover it.
    for (const auto& step : steps) {
        app.Inject({step.type, step.at});
        app.RunFrame();
        EXPECT_EQ(button->IsHovered(), step.hovered) << "after an event at " << step.at.x << "," << step.at.y;
    }
}

TEST(ApplicationTest, ASceneMayHoldAClosedWindowUntilItHasFinished) {
    struct Holding : ScriptedScene {
        int asked = 0;
        bool hold = true;
        bool HoldQuit(Application&) override {
            // Counts how often the application asks, so the test can tell a held quit from one
            // that never reached the scene.
            ++asked;
            return hold;
        }
    };
    Application app(Offscreen());
    Holding* scene = nullptr;
    app.Scenes().Register("Run", [&] {
        auto made = std::make_unique<Holding>();
        // The pointer is taken before ownership passes to the caller, and is usable only while
        // that scene exists.
        scene = made.get();
        return made;
    });
    app.Scenes().Load("Run");
    app.RunFrame();
    app.Inject({InputEventType::Quit, {}});
    app.RunFrame();
    // One quit event led to one question, and the answer true kept the application running.
    EXPECT_EQ(scene->asked, 1);
    EXPECT_FALSE(app.IsQuitting());
    scene->hold = false;
    // With hold now false, the scene lets this second quit through within the same frame.
    app.Inject({InputEventType::Quit, {}});
    app.RunFrame();
    EXPECT_TRUE(app.IsQuitting());
}
