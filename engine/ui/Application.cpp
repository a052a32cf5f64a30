#include "engine/ui/Application.h"

#include "engine/core/RealClock.h"
#include "engine/core/VirtualClock.h"
#include "engine/ui/RichTextPainter.h"

namespace engine {
namespace {

constexpr float kDragThresholdUnits = 24.0f;  // canvas units a press may wander before it is a drag

// A window's frames are paced to its display's refresh: where presenting waits for the vertical
// blank the wait is already over when asked, and where it does not (a virtual X server, a driver
// without vsync) the loop would otherwise spin a core drawing frames nobody sees.
std::unique_ptr<Clock> DefaultClock(bool offscreen, float refreshSeconds) {
    if (offscreen) return std::make_unique<VirtualClock>(Application::kOffscreenFrameSeconds);
    return std::make_unique<RealClock>(refreshSeconds);
}

Node& AddLayer(Canvas& canvas, const char* name) {
    Node& layer = canvas.AddChild<Node>(name);
    layer.SetRect(RectTransform::Stretched());
    return layer;
}

}  // namespace

Application::Application(const MediaConfig& config, std::unique_ptr<Clock> clock)
    : media_(config),
      text_(std::make_unique<TextEngine>(media_.GetRenderer(), media_.Fonts(), media_.Sprites(),
                                         inlineSprites_)),
      offscreen_(config.offscreen),
      clock_(clock ? std::move(clock) : DefaultClock(config.offscreen, media_.GetScreen().RefreshSeconds())),
      loop_(*clock_),
      canvas_(std::make_shared<Canvas>()),
      sceneLayer_(AddLayer(*canvas_, "Scene")),
      persistentLayer_(AddLayer(*canvas_, "Persistent")),
      scenes_(sceneLayer_, persistentLayer_),
      drawOnlyChanges_(!config.offscreen) {
    RichTextPainter::InstallForNewLabels(text_.get());
    loop_.OnInput([this](const FrameTime& time) { HandleInput(time); });
    loop_.OnUpdate([this](const FrameTime& time) { UpdateScene(time); });
    loop_.OnDraw([this](const FrameTime&) { DrawAndFinishFrame(); });
}

Application::~Application() {
    // Scene code may still reach for the application while it unloads.
    if (Scene* scene = scenes_.Current()) scene->Unload(*this);
    RichTextPainter::InstallForNewLabels(nullptr);
}

void Application::HandleInput(const FrameTime& time) {
    input_.BeginFrame();
    events_.clear();
    media_.GetScreen().PollEvents(events_);
    events_.insert(events_.end(), injected_.begin(), injected_.end());
    injected_.clear();
    for (const InputEvent& e : events_) {
        input_.Apply(e);
        if (e.type != InputEventType::Quit) continue;
        Scene* scene = scenes_.Current();
        if (!scene || !scene->HoldQuit(*this)) loop_.Quit();
    }
    canvas_->Fit(media_.GetRenderer().OutputSize());
    canvas_->Layout();
    router_.SetDragThreshold(kDragThresholdUnits * canvas_->Scale());
    for (const InputEvent& e : events_) router_.Handle(e, *canvas_);
    router_.UpdateHover(*canvas_);
    // Holding is measured in real time, like every other part of the interface.
    router_.Tick(time.unscaledDeltaTime);
}

void Application::UpdateScene(const FrameTime& time) {
    if (Scene* scene = scenes_.Current()) scene->Update(*this, time.deltaTime);
    canvas_->UpdateTree(time.deltaTime);
}

void Application::DrawAndFinishFrame() {
    Draw();
    if (scenes_.ApplyPendingLoad(*this)) router_.Reset();
    canvas_->RemoveDestroyed();
    // Positions are valid between frames too, also those of a scene that has just loaded.
    canvas_->Layout();
}

namespace {
// Frame times are sums of frame lengths: a picture due exactly 1 / rate after the last one must not
// slip a frame for a rounding error.
constexpr double kClockSlack = 1e-3;
}  // namespace

void Application::Draw() {
    Renderer& renderer = media_.GetRenderer();
    canvas_->Fit(renderer.OutputSize());
    canvas_->Layout();
    const RectF& v = canvas_->GetLetterbox().viewport;
    const RectI viewport{int(v.x), int(v.y), int(v.w), int(v.h)};
    if (drawOnlyChanges_) {
        // A walk that draws nothing tells whether this frame differs from the one on screen.
        renderer.BeginDigest();
        DrawCanvas(viewport);
        const std::uint64_t digest = renderer.EndDigest();
        const bool lost = media_.GetScreen().TakeRedrawRequest();
        const bool must = lost || !screenshotPath_.empty();
        if (!must && shownDigest_ == digest) return;
        // Motion of its own waits for its turn (the frame stays changed, a later one draws it);
        // what the player did shows at once.
        if (!must && events_.empty() && ambientDrawRate_ > 0.0f && lastDrawn_ &&
            Time().unscaledTime - *lastDrawn_ < 1.0 / ambientDrawRate_ - kClockSlack)
            return;
        shownDigest_ = digest;
    }
    DrawCanvas(viewport);
    SaveRequestedScreenshot();
    media_.GetScreen().Present();
    ++framesDrawn_;
    lastDrawn_ = Time().unscaledTime;
}

SurfacePtr Application::Render() {
    Renderer& renderer = media_.GetRenderer();
    canvas_->Fit(renderer.OutputSize());
    canvas_->Layout();
    const RectF& v = canvas_->GetLetterbox().viewport;
    DrawCanvas(RectI{int(v.x), int(v.y), int(v.w), int(v.h)});
    // What is on screen is no longer known to be the last presented frame.
    shownDigest_.reset();
    return renderer.ReadPixels();
}

void Application::DrawCanvas(const RectI& viewport) {
    Renderer& renderer = media_.GetRenderer();
    renderer.SetClip(std::nullopt);
    // Only the bars beside the canvas need clearing: the canvas is filled with the clear colour
    // or, when that is transparent, wholly drawn by the scene. One full-screen pass less a frame.
    const Vec2i output = renderer.OutputSize();
    const bool bars = viewport.x > 0 || viewport.y > 0 || viewport.w < output.x || viewport.h < output.y;
    if (bars || (clearColor_.a > 0 && clearColor_.a < 255)) renderer.Clear(barColor_);
    renderer.SetClip(viewport);
    renderer.FillRect(canvas_->GetLetterbox().viewport, clearColor_);
    DrawContext dc{renderer, media_.Fonts(), media_.Sprites(), canvas_->Scale(), 1.0f, viewport};
    canvas_->DrawTree(dc);
    renderer.SetClip(std::nullopt);
}

void Application::SaveRequestedScreenshot() {
    if (screenshotPath_.empty()) return;
    std::string error;
    if (media_.SaveScreenshot(screenshotPath_, error))
        screenshotError_.reset();
    else
        screenshotError_ = "cannot save " + screenshotPath_ + ": " + error;
    screenshotPath_.clear();
}

int Application::Run(int maxFrames) {
    int frames = 0;
    while (!IsQuitting() && (maxFrames <= 0 || frames < maxFrames)) {
        RunFrame();
        ++frames;
    }
    return frames;
}

}  // namespace engine
