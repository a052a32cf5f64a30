#include "engine/ui/Application.h"

#include "engine/ui/RichTextPainter.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kDragThresholdUnits = 24.0f;  // canvas units a press may wander before it is a drag
constexpr double kLongestFrame = 0.1;         // a stall (debugger, window drag) is not a time jump

std::shared_ptr<Canvas> MakeCanvas() { return std::make_shared<Canvas>(); }

Node& AddLayer(Canvas& canvas, const char* name) {
    Node& layer = canvas.AddChild<Node>(name);
    layer.SetRect(RectTransform::Stretched());
    return layer;
}

}  // namespace

Application::Application(const MediaConfig& config)
    : media_(config),
      text_(std::make_unique<TextEngine>(media_.GetRenderer(), media_.Fonts(), media_.Sprites(),
                                         inlineSprites_)),
      offscreen_(config.offscreen),
      canvas_(MakeCanvas()),
      sceneLayer_(AddLayer(*canvas_, "Scene")),
      persistentLayer_(AddLayer(*canvas_, "Persistent")),
      scenes_(sceneLayer_, persistentLayer_) {
    RichTextPainter::InstallForNewLabels(text_.get());
}

Application::~Application() {
    // Scene code may still reach for the application while it unloads.
    if (Scene* scene = scenes_.Current()) scene->Unload(*this);
    RichTextPainter::InstallForNewLabels(nullptr);
}

void Application::CollectEvents() {
    input_.BeginFrame();
    events_.clear();
    media_.GetScreen().PollEvents(events_);
    events_.insert(events_.end(), injected_.begin(), injected_.end());
    injected_.clear();
    for (const InputEvent& e : events_) {
        input_.Apply(e);
        if (e.type == InputEventType::Quit) quitting_ = true;
    }
}

double Application::NextDeltaTime() {
    if (offscreen_) return kOffscreenFrame;
    const uint64_t now = SDL_GetPerformanceCounter();
    const double dt = lastCounter_ == 0 ? kOffscreenFrame : double(now - lastCounter_) / SDL_GetPerformanceFrequency();
    lastCounter_ = now;
    return std::clamp(dt, 0.0, kLongestFrame);
}

void Application::RunFrame() {
    CollectEvents();
    deltaTime_ = NextDeltaTime();
    time_ += deltaTime_;
    const float dt = float(deltaTime_);

    fixedAccumulator_ += deltaTime_;
    // The tolerance keeps 50 steps in 60 frames of 1/60 s despite rounding in the sum.
    while (fixedAccumulator_ >= kFixedStep - 1e-9) {
        fixedAccumulator_ -= kFixedStep;
        if (hooks_.fixedStep) hooks_.fixedStep(kFixedStep);
    }

    canvas_->Fit(media_.GetRenderer().OutputSize());
    canvas_->Layout();
    router_.SetDragThreshold(kDragThresholdUnits * canvas_->Scale());
    for (const InputEvent& e : events_) router_.Handle(e, *canvas_);
    router_.Tick(dt);

    if (Scene* scene = scenes_.Current()) scene->Update(*this, dt);
    canvas_->UpdateTree(dt);
    if (hooks_.frame) hooks_.frame(deltaTime_);

    Draw();

    if (scenes_.ApplyPendingLoad(*this)) router_.Reset();
    canvas_->RemoveDestroyed();
    // Positions are valid between frames too, also those of a scene that has just loaded.
    canvas_->Layout();
    ++frameCount_;
}

void Application::Draw() {
    Renderer& renderer = media_.GetRenderer();
    canvas_->Fit(renderer.OutputSize());
    canvas_->Layout();
    renderer.SetClip(std::nullopt);
    renderer.Clear(barColor_);
    const RectF& v = canvas_->GetLetterbox().viewport;
    const RectI viewport{int(v.x), int(v.y), int(v.w), int(v.h)};
    renderer.SetClip(viewport);
    renderer.FillRect(v, clearColor_);
    DrawContext dc{renderer, media_.Fonts(), media_.Sprites(), canvas_->Scale(), 1.0f, viewport};
    canvas_->DrawTree(dc);
    renderer.SetClip(std::nullopt);
    if (!screenshotPath_.empty()) {
        std::string error;
        if (media_.SaveScreenshot(screenshotPath_, error))
            screenshotError_.reset();
        else
            screenshotError_ = "cannot save " + screenshotPath_ + ": " + error;
        screenshotPath_.clear();
    }
    media_.GetScreen().Present();
}

int Application::Run(int maxFrames) {
    int frames = 0;
    while (!quitting_ && (maxFrames <= 0 || frames < maxFrames)) {
        RunFrame();
        ++frames;
    }
    return frames;
}

}  // namespace engine
