#pragma once
// A vertically scrolling viewport over a grid of cells. It clips its content, scrolls by dragging
// (a press that moves past the drag threshold, even one that started on a button in a cell), keeps
// gliding after release and stops at the ends.

#include "engine/ui/GridLayout.h"

namespace engine {

class ScrollList : public Node {
public:
    explicit ScrollList(std::string name = {});

    GridLayout& Content() { return *content_; }

    // How far the content is scrolled up, in canvas units (0 = its top row at the top).
    float ScrollOffset() const { return offset_; }
    void SetScrollOffset(float offset);
    float MaxScroll() const;
    // Scrolls so that cell row `row` is at the top (as far as the content allows).
    void ScrollToRow(int row);
    bool IsMoving() const { return dragging_ || velocity_ != 0.0f; }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    // One notch scrolls kWheelStep units; away from the player scrolls back towards the top.
    void OnWheel(float notches) override;
    static constexpr float kWheelStep = 120.0f;

protected:
    bool ClipsChildren() const override { return true; }
    void Update(float dt) override;
    void ArrangeChildren() override;

private:
    float LocalDeltaY(Vec2 screenDelta) const;

    GridLayout* content_;
    float offset_ = 0.0f;
    float velocity_ = 0.0f;  // units per second, after release
    float dragSinceUpdate_ = 0.0f;
    bool dragging_ = false;
};

}  // namespace engine
