/*
 * Turns input events into calls on nodes. Down runs one hit test and picks the press and drag
 * receivers from it; Move and Up then carry the gesture to those two until Reset clears it. Both
 * are held weakly and looked up again through Live, so a node destroyed or deactivated mid-gesture
 * gets no further calls. Tick and UpdateHover build on the position and flags that the events
 * leave behind.
 */
#include "engine/ui/PointerRouter.h"

namespace engine {

Node* PointerRouter::PressReceiver(Node* hit) {
    for (Node* n = hit; n; n = n->Parent())
        if (n->HandlesPress()) return n;
    return nullptr;
}

Node* PointerRouter::DragReceiver(Node* hit) {
    for (Node* n = hit; n; n = n->Parent())
        if (n->HandlesDrag()) return n;
    return nullptr;
}

std::shared_ptr<Node> PointerRouter::Live(const std::weak_ptr<Node>& node) {
    std::shared_ptr<Node> n = node.lock();
    return n && n->IsActiveInTree() ? n : nullptr;
}

PointerEvent PointerRouter::Event(Vec2 at, Vec2 delta) const {
    return PointerEvent{at, downAt_, delta, held_};
}

void PointerRouter::Handle(const InputEvent& event, Node& root) {
    switch (event.type) {
        case InputEventType::PointerDown:
            Down(event.position, root);
            break;
        case InputEventType::PointerMove:
            Move(event.position);
            break;
        case InputEventType::PointerUp:
            Up(event.position, root);
            break;
        case InputEventType::SecondaryDown:
            if (Node* press = PressReceiver(root.HitTest(event.position)))
                press->OnSecondaryPress(PointerEvent{event.position, event.position, {0, 0}, 0.0f});
            break;
        case InputEventType::Wheel:
            if (Node* drag = DragReceiver(root.HitTest(event.position))) drag->OnWheel(event.wheel);
            break;
        default:
            break;
    }
}

void PointerRouter::Down(Vec2 at, Node& root) {
    Reset();
    // Hover stays off until a Move arrives with nothing down, so lifting a finger does not leave a
    // node hovered.
    hovering_ = false;
    SetHover(nullptr);
    Node* hit = root.HitTest(at);
    Node* press = PressReceiver(hit);
    Node* drag = DragReceiver(hit);
    press_ = press ? press->Weak() : std::weak_ptr<Node>();
    drag_ = drag ? drag->Weak() : std::weak_ptr<Node>();
    down_ = true;
    downAt_ = last_ = at;
    if (const auto p = Live(press_)) p->OnPointerDown(Event(at, {0, 0}));
}

void PointerRouter::Move(Vec2 at) {
    const Vec2 delta = at - last_;
    last_ = at;
    if (!down_) {
        hovering_ = true;
        return;
    }
    const auto drag = Live(drag_);
    // With the default threshold of 10, a move from (0,0) to (6,8) is exactly 10 long and stays a
    // press; (6,9) starts the drag. Without a live drag receiver the press goes on, however far
    // the pointer moves.
    if (!dragging_ && drag && (at - downAt_).Length() > dragThreshold_) {
        dragging_ = true;
        if (const auto p = Live(press_)) p->OnPointerCancel();
        press_.reset();
        // The first drag event carries the whole way from the press point, so the distance used up
        // by the threshold is not lost.
        drag->OnBeginDrag(Event(at, at - downAt_));
        return;
    }
    if (dragging_ && drag) drag->OnDrag(Event(at, delta));
}

void PointerRouter::Up(Vec2 at, Node& root) {
    if (!down_) return;
    last_ = at;
    if (dragging_) {
        if (const auto d = Live(drag_)) d->OnEndDrag(Event(at, {0, 0}));
    } else if (const auto p = Live(press_)) {
        // The shared pointer p keeps the node alive even if its own handler removes it from the
        // tree.
        p->OnPointerUp(Event(at, {0, 0}));
        // The receiver may have hidden or moved things in OnPointerUp; ask the tree again.
        if (PressReceiver(root.HitTest(at)) == p.get() && p->IsActiveInTree())
            p->OnPointerClick(Event(at, {0, 0}));
    }
    Reset();
}

void PointerRouter::Tick(float dt) {
    // Time counts only while the press stands; once a drag starts, heldSeconds keeps the value it
    // had.
    if (!down_ || dragging_) return;
    held_ += dt;
    if (const auto p = Live(press_)) p->OnPointerHold(Event(last_, {0, 0}));
}

void PointerRouter::UpdateHover(Node& root) {
    if (!hovering_ || down_) return;
    SetHover(PressReceiver(root.HitTest(last_)));
}

void PointerRouter::SetHover(Node* node) {
    const auto before = hover_.lock();
    if (before.get() == node) return;
    if (before) before->OnPointerExit();
    hover_ = node ? node->Weak() : std::weak_ptr<Node>();
    if (node) node->OnPointerEnter();
}

void PointerRouter::Reset() {
    press_.reset();
    drag_.reset();
    down_ = false;
    dragging_ = false;
    held_ = 0.0f;
}

}  // namespace engine
