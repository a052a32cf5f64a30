#pragma once
// The frame loop and everything it drives: the platform (Media), the canvas with its scene and
// persistent layers, the scenes, pointer routing and the per-frame input.
//
// One frame:
//   1. platform events and injected events -> Input(), quit, pointer events
//   2. frame time (real in a window; exactly 1/60 s offscreen, so runs repeat exactly)
//   3. fixed steps of 0.02 s as many as the elapsed time holds      -> hooks.fixedStep
//   4. layout, then pointer events routed to the tree, holding reported
//   5. the scene's Update, every shown node's Update                 -> hooks.frame
//   6. layout and drawing, a requested screenshot, present
//   7. end of frame: a requested scene load, destroyed nodes freed, layout

#include "engine/media/Media.h"
#include "engine/media/SpriteSet.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputState.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/SceneManager.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where other systems join the loop (the task scheduler runs its phases here).
struct FrameHooks {
    std::function<void(double step)> fixedStep;
    std::function<void(double dt)> frame;
};

class Application {
public:
    static constexpr double kFixedStep = 0.02;
    static constexpr double kOffscreenFrame = 1.0 / 60.0;

    explicit Application(const MediaConfig& config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Media& GetMedia() { return media_; }
    Audio& GetAudio() { return media_.GetAudio(); }
    SpriteLibrary& Sprites() { return media_.Sprites(); }
    FontLibrary& Fonts() { return media_.Fonts(); }
    // Labels draw rich text with this engine. The pictures of "<sprite name=...>" come from
    // InlineSprites(), which the game fills from its content; call Text().SpritesChanged() then.
    TextEngine& Text() { return *text_; }
    SpriteSet& InlineSprites() { return inlineSprites_; }
    Canvas& GetCanvas() { return *canvas_; }
    SceneManager& Scenes() { return scenes_; }
    const InputState& Input() const { return input_; }
    // Output pixels per canvas unit: authored distances times this are pixels.
    float CanvasScale() const { return canvas_->Scale(); }
    bool IsOffscreen() const { return offscreen_; }

    void SetFrameHooks(FrameHooks hooks) { hooks_ = std::move(hooks); }
    void SetClearColor(Color color) { clearColor_ = color; }

    void RunFrame();
    // Runs until Quit(), or at most `maxFrames` frames when it is above 0. Returns frames run.
    int Run(int maxFrames = 0);
    void Quit() { quitting_ = true; }
    bool IsQuitting() const { return quitting_; }

    // As if the platform had reported it at the start of the next frame (tests, tools, replays).
    void Inject(const InputEvent& event) { injected_.push_back(event); }
    // Saves the next drawn frame (before it is presented) as a PNG file.
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    const std::optional<std::string>& ScreenshotError() const { return screenshotError_; }

    uint64_t FrameCount() const { return frameCount_; }
    double Time() const { return time_; }
    double DeltaTime() const { return deltaTime_; }

private:
    void CollectEvents();
    double NextDeltaTime();
    void Draw();

    Media media_;
    SpriteSet inlineSprites_;
    std::unique_ptr<TextEngine> text_;  // outlives the canvas and its labels, dies before media_
    bool offscreen_;
    std::shared_ptr<Canvas> canvas_;
    Node& sceneLayer_;
    Node& persistentLayer_;
    SceneManager scenes_;
    PointerRouter router_;
    InputState input_;
    FrameHooks hooks_;
    std::vector<InputEvent> events_;
    std::vector<InputEvent> injected_;
    Color clearColor_ = Color::Black();
    Color barColor_ = Color::Black();
    bool quitting_ = false;
    std::string screenshotPath_;
    std::optional<std::string> screenshotError_;
    uint64_t frameCount_ = 0;
    double time_ = 0.0;
    double deltaTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    uint64_t lastCounter_ = 0;
};

}  // namespace engine
