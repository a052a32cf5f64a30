#pragma once
// A node of the UI tree: a rectangle placed by its RectTransform inside its parent, drawn in tree
// order (parent first, then children in order, so later siblings are on top). Hiding a node hides
// its subtree; a node's group alpha fades its whole subtree (a fade group).
//
// The tree owns its nodes. Code that keeps a node across frames (a task waiting on an effect)
// holds Weak() and checks it: Destroy() removes a node at the end of the frame, so pointers taken
// during a frame stay valid until that frame is over.

#include "engine/ui/DrawContext.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node : public std::enable_shared_from_this<Node> {
public:
    explicit Node(std::string name = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }
    void SetRect(const RectTransform& rect) { rect_ = rect; }

    // ---- tree
    template <class T = Node, class... Args>
    T& AddChild(Args&&... args) {
        auto child = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *child;
        Adopt(std::move(child), -1);
        return ref;
    }
    Node* Parent() const { return parent_; }
    const std::vector<std::shared_ptr<Node>>& Children() const { return children_; }
    // A descendant by path of names ("Panel/StartButton"); null when there is none.
    Node* Find(std::string_view path) const;
    // The first node of type T in this subtree (this one included), depth first.
    template <class T>
    T* FindInTree() {
        if (auto* self = dynamic_cast<T*>(this)) return self;
        for (const auto& child : children_)
            if (T* found = child->FindInTree<T>()) return found;
        return nullptr;
    }
    // Moves this node under `parent` (at `index`, or last); its RectTransform is kept.
    void SetParent(Node& parent, int index = -1);
    void SetSiblingIndex(int index);
    int SiblingIndex() const;
    bool IsAncestorOf(const Node& other) const;

    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    std::weak_ptr<Node> Weak() { return weak_from_this(); }

    // ---- visibility
    void SetActive(bool active);
    bool IsActive() const { return active_; }
    bool IsActiveInTree() const;
    // Children are drawn (and hit) only inside this node's screen bounds (a reel window, a list).
    void SetClipChildren(bool clip) { clipChildren_ = clip; }
    void SetGroupAlpha(float alpha) { groupAlpha_ = alpha; }
    float GroupAlpha() const { return groupAlpha_; }

    // ---- pointer
    // Whether a press on this node's rectangle hits it (and so blocks what lies below).
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    bool IsRaycastTarget() const { return raycastTarget_; }
    // False takes the whole subtree out of hit testing (a popup fading away).
    void SetPointerEnabled(bool enabled) { pointerEnabled_ = enabled; }
    // The topmost raycast target under `screen` in this subtree, or null.
    Node* HitTest(Vec2 screen);
    bool ContainsScreenPoint(Vec2 screen) const;

    // Receivers: a press goes to the nearest node (hit node or an ancestor) that handles presses,
    // a drag to the nearest that handles drags.
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerHold(const PointerEvent&) {}
    virtual void OnPointerCancel() {}  // the press became a drag: no up, no click
    virtual void OnPointerEnter() {}   // a mouse came over it with no button down
    virtual void OnPointerExit() {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Desktop extras: the right button goes to the press receiver under the pointer, the wheel to
    // the drag receiver (a scroll list) under it; `notches` is positive away from the player.
    virtual void OnSecondaryPress(const PointerEvent&) {}
    virtual void OnWheel(float /*notches*/) {}

    // ---- resolved layout (valid after the canvas's layout pass)
    const RectF& LocalRect() const { return localRect_; }
    const Affine2& ToScreen() const { return toScreen_; }
    Quad ScreenQuad(const RectF& local) const;
    RectF ScreenBounds() const;
    // Output pixels per unit of this node along its x axis (canvas scale times all scales above).
    float PixelsPerUnit() const;
    // The pivot in world coordinates: output pixels from the canvas's bottom-left corner, y up.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);
    // The conversions the root of the tree uses (the canvas overrides them; a loose tree uses pixels).
    virtual Vec2 ScreenToWorld(Vec2 screen) const { return screen; }
    virtual Vec2 WorldToScreen(Vec2 world) const { return world; }

    // ---- passes, driven by the canvas
    void LayoutTree(const RectF& parentRect, const Affine2& parentToScreen);
    void UpdateTree(float dt);
    void DrawTree(DrawContext& dc);
    void RemoveDestroyed();

protected:
    virtual void Update(float) {}       // each frame while shown
    virtual void Draw(DrawContext&) {}  // this node only; children follow
    virtual void OnShown() {}           // became visible (shown itself, or a hidden parent shown)
    virtual void OnHidden() {}
    virtual bool ClipsChildren() const { return clipChildren_; }
    virtual void PrepareLayout() {}    // before this node resolves (may size itself)
    virtual void ArrangeChildren() {}  // before the children resolve (may place them)

private:
    void Adopt(std::shared_ptr<Node> child, int index);
    std::shared_ptr<Node> Release();
    void PropagateShown();
    void PropagateHidden();
    const Node& Root() const;

    std::string name_;
    RectTransform rect_;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    bool active_ = true;
    bool destroyed_ = false;
    bool raycastTarget_ = false;
    bool pointerEnabled_ = true;
    bool clipChildren_ = false;
    float groupAlpha_ = 1.0f;
    RectF localRect_;
    Affine2 toScreen_;
};

}  // namespace engine
