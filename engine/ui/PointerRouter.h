#pragma once
// Routes the one pointer to the tree. A press goes to the topmost raycast target under the pointer
// (rotation and scale included) and from there to the nearest node that handles presses; it keeps
// that receiver until the pointer lifts. Moving further than the drag threshold hands the gesture
// to the nearest node that handles drags (a scroll list) and cancels the press: no click.

#include "engine/media/InputEvent.h"
#include "engine/ui/Node.h"

#include <memory>

namespace engine {

class PointerRouter {
public:
    void Handle(const InputEvent& event, Node& root);
    // Once per frame, after the events: reports holding to the pressed node.
    void Tick(float dt);
    // Once per frame, after the events: tells the press receiver under a mouse that moves with no
    // button down that it is hovered (and the one before that it no longer is). A finger never
    // moves without touching, so on a phone nothing is ever hovered; a press or a lift ends it.
    void UpdateHover(Node& root);
    // Forgets the gesture in progress (its nodes are going away with a scene).
    void Reset();

    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    bool IsDown() const { return down_; }
    Vec2 Position() const { return last_; }

    static Node* PressReceiver(Node* hit);
    static Node* DragReceiver(Node* hit);

private:
    void Down(Vec2 at, Node& root);
    void Move(Vec2 at);
    void Up(Vec2 at, Node& root);
    PointerEvent Event(Vec2 at, Vec2 delta) const;
    static std::shared_ptr<Node> Live(const std::weak_ptr<Node>& node);

    void SetHover(Node* node);

    std::weak_ptr<Node> press_;
    std::weak_ptr<Node> hover_;
    bool hovering_ = false;
    std::weak_ptr<Node> drag_;
    Vec2 downAt_;
    Vec2 last_;
    float held_ = 0.0f;
    float dragThreshold_ = 10.0f;
    bool down_ = false;
    bool dragging_ = false;
};

}  // namespace engine
