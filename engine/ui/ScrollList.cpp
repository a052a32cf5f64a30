#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDecelerationPerSecond = 0.135f;  // velocity left after one second of gliding
constexpr float kStopSpeed = 5.0f;                // units per second

}  // namespace

ScrollList::ScrollList(std::string name) : Node(std::move(name)) {
    SetRaycastTarget(true);  // empty space between cells starts a drag too
    content_ = &AddChild<GridLayout>("Content");
    RectTransform& r = content_->Rect();
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    r.sizeDelta = {0.0f, 0.0f};
}

float ScrollList::MaxScroll() const {
    return std::max(0.0f, content_->HeightFor(content_->ShownChildCount()) - LocalRect().h);
}

void ScrollList::SetScrollOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, MaxScroll());
    velocity_ = 0.0f;
}

void ScrollList::ScrollToRow(int row) {
    SetScrollOffset(content_->RowTop(row));
}

float ScrollList::LocalDeltaY(Vec2 screenDelta) const {
    const auto inverse = ToScreen().Inverse();
    return inverse ? inverse->ApplyVector(screenDelta).y : 0.0f;
}

void ScrollList::OnBeginDrag(const PointerEvent& e) {
    dragging_ = true;
    velocity_ = 0.0f;
    dragSinceUpdate_ = 0.0f;
    // The threshold distance counts: the content follows the finger from where it went down.
    OnDrag(e);
}

void ScrollList::OnDrag(const PointerEvent& e) {
    const float dy = LocalDeltaY(e.delta);
    dragSinceUpdate_ += dy;
    offset_ = std::clamp(offset_ + dy, 0.0f, MaxScroll());
}

void ScrollList::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollList::OnWheel(float notches) {
    if (dragging_) return;
    SetScrollOffset(offset_ - notches * kWheelStep);
}

void ScrollList::Update(float dt) {
    if (dt <= 0.0f) return;
    if (dragging_) {
        // Smoothed finger speed, handed on as gliding speed at release.
        velocity_ = 0.5f * velocity_ + 0.5f * (dragSinceUpdate_ / dt);
        dragSinceUpdate_ = 0.0f;
        return;
    }
    if (velocity_ == 0.0f) return;
    offset_ += velocity_ * dt;
    velocity_ *= std::pow(kDecelerationPerSecond, dt);
    if (offset_ <= 0.0f || offset_ >= MaxScroll() || std::fabs(velocity_) < kStopSpeed) velocity_ = 0.0f;
    offset_ = std::clamp(offset_, 0.0f, MaxScroll());
}

void ScrollList::ArrangeChildren() {
    offset_ = std::clamp(offset_, 0.0f, MaxScroll());
    content_->Rect().anchoredPosition = {0.0f, offset_};
}

}  // namespace engine
