#pragma once
// The game's frame loop and everything it drives: the platform (Media), the canvas with its
// scene and persistent layers, the scenes, pointer routing, per-frame input and the task
// scheduler of engine/core. One frame is the core FrameLoop's order:
//
//   1. the clock gives the frame's length (real in a window, paced to the display's refresh;
//      exactly 1/60 s offscreen, so runs repeat pixel for pixel)
//   2. input:  platform and injected events -> Input(); layout; pointer events routed to the
//              tree; holding reported
//   3. fixed steps of 0.02 s (Loop().OnFixedStep callbacks, tasks awaiting NextFixedStep)
//   4. update: the scene's Update, then every shown node's Update (Loop().OnUpdate callbacks
//              added later run after these)
//   5. tasks:  everything waiting for NextFrame, Wait, WaitUntil...
//   6. draw:   layout and drawing, a requested screenshot, present (skipped when the frame
//              equals the one on screen, see SetDrawOnlyChanges); then the end of the frame:
//              a requested scene load, destroyed nodes freed, layout for the next frame

#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/media/Media.h"
#include "engine/media/SpriteSet.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputState.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/SceneManager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Application {
public:
    static constexpr float kOffscreenFrameSeconds = 1.0f / 60.0f;

    // Without a clock: real time in a window, frames of exactly 1/60 s offscreen.
    explicit Application(const MediaConfig& config, std::unique_ptr<Clock> clock = nullptr);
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
    FrameLoop& Loop() { return loop_; }
    Scheduler& Tasks() { return loop_.Tasks(); }
    const FrameTime& Time() const { return loop_.Time(); }
    uint64_t FrameCount() const { return loop_.Time().frameCount; }
    float DeltaTime() const { return loop_.Time().deltaTime; }
    const InputState& Input() const { return input_; }
    // Output pixels per canvas unit: authored distances times this are pixels.
    float CanvasScale() const { return canvas_->Scale(); }
    bool IsOffscreen() const { return offscreen_; }

    // Whether a frame that would draw exactly what is already on screen is left undrawn (the
    // tree is walked once to compare, nothing is rendered or presented). On in a window, so a
    // still screen rests; off offscreen, where every frame is drawn unless a test asks.
    void SetDrawOnlyChanges(bool on) { drawOnlyChanges_ = on; }
    bool DrawsOnlyChanges() const { return drawOnlyChanges_; }
    // Frames actually drawn (rendered and presented) since the start.
    std::uint64_t FramesDrawn() const { return framesDrawn_; }
    // With SetDrawOnlyChanges: at most this many pictures a second of motion that no input of the
    // frame caused (a scene's own ambient animation, such as the title's demonstration). A changed
    // frame less than 1 / rate real seconds after the last one drawn waits for a later frame;
    // a frame that handled input, a screenshot and a repaint asked by the window draw at once.
    // 0 (the default): every changed frame is drawn.
    void SetAmbientDrawRate(float picturesPerSecond) { ambientDrawRate_ = picturesPerSecond; }
    float AmbientDrawRate() const { return ambientDrawRate_; }

    // Fills the canvas before the scene is drawn. A transparent colour means the scene draws every
    // pixel of the canvas itself (a full-screen background): then nothing is cleared under it.
    void SetClearColor(Color color) { clearColor_ = color; }

    void RunFrame() { loop_.Tick(); }
    // Runs until Quit(), or at most `maxFrames` frames when it is above 0. Returns frames run.
    int Run(int maxFrames = 0);
    void Quit() { loop_.Quit(); }
    bool IsQuitting() const { return loop_.QuitRequested(); }

    // As if the platform had reported it at the start of the next frame (tests, tools, replays).
    void Inject(const InputEvent& event) { injected_.push_back(event); }
    // Draws the canvas as it stands, without a frame passing (no time, input or tasks), and reads
    // the pixels back: for tests that compare drawings of one moment (a node shown and hidden).
    SurfacePtr Render();

    // Saves the next drawn frame (before it is presented) as a PNG file.
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    const std::optional<std::string>& ScreenshotError() const { return screenshotError_; }

private:
    void HandleInput(const FrameTime& time);
    void UpdateScene(const FrameTime& time);
    void DrawAndFinishFrame();
    void Draw();
    void DrawCanvas(const RectI& viewport);
    void SaveRequestedScreenshot();

    Media media_;
    SpriteSet inlineSprites_;
    std::unique_ptr<TextEngine> text_;  // outlives the canvas and its labels, dies before media_
    bool offscreen_;
    std::unique_ptr<Clock> clock_;
    FrameLoop loop_;
    std::shared_ptr<Canvas> canvas_;
    Node& sceneLayer_;
    Node& persistentLayer_;
    SceneManager scenes_;
    PointerRouter router_;
    InputState input_;
    std::vector<InputEvent> events_;
    std::vector<InputEvent> injected_;
    Color clearColor_ = Color::Black();
    Color barColor_ = Color::Black();
    std::string screenshotPath_;
    std::optional<std::string> screenshotError_;
    bool drawOnlyChanges_;
    std::optional<std::uint64_t> shownDigest_;  // digest of the frame on screen
    std::uint64_t framesDrawn_ = 0;
    float ambientDrawRate_ = 0.0f;
    std::optional<double> lastDrawn_;  // real time of the last frame drawn
};

}  // namespace engine
