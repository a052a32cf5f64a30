/*
 * Keeps a tree of shared child nodes with raw back pointers to their parents, and runs the
 * recursive passes over it. Layout fills localRect_ and toScreen_ from the parent down; hit
 * testing, screen bounds and world positions read those, so they reflect the last layout. Destroy
 * only hides and marks a node, and RemoveDestroyed later drops it from its parent's list.
 */
#include "engine/ui/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // A child can outlive this node through another shared_ptr, and its back pointer must not
    // dangle then.
    for (const auto& child : children_) child->parent_ = nullptr;
}

void Node::Adopt(std::shared_ptr<Node> child, int index) {
    child->parent_ = this;
    const auto at = index < 0 || index >= int(children_.size()) ? children_.end() : children_.begin() + index;
    // Taken before the move empties `child`, as the node is still needed below.
    Node& ref = *child;
    children_.insert(at, std::move(child));
    if (ref.active_ && IsActiveInTree()) ref.PropagateShown();
}

std::shared_ptr<Node> Node::Release() {
    if (!parent_) return shared_from_this();
    auto& siblings = parent_->children_;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
    // Holds a reference across the erase, which could otherwise delete this node in the middle of
    // its own method.
    std::shared_ptr<Node> self = *it;
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

Node* Node::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child.get();
        // Siblings may share a name, so when the rest of the path fails under this one the next
        // match is tried.
        if (Node* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Node::IsAncestorOf(const Node& other) const {
    for (const Node* n = other.parent_; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

void Node::SetParent(Node& parent, int index) {
    if (&parent == this || IsAncestorOf(parent)) return;  // would cut the subtree loose in a loop
    // Read before the move, while the old ancestors still decide it. The hooks run only if the new
    // place changes the answer.
    const bool wasShown = IsActiveInTree();
    std::shared_ptr<Node> self = Release();
    self->parent_ = &parent;
    const auto at = index < 0 || index >= int(parent.children_.size()) ? parent.children_.end()
                                                                       : parent.children_.begin() + index;
    parent.children_.insert(at, std::move(self));
    const bool nowShown = IsActiveInTree();
    if (wasShown != nowShown) nowShown ? PropagateShown() : PropagateHidden();
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
    return int(it - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    Node& parent = *parent_;
    std::shared_ptr<Node> self = Release();
    self->parent_ = &parent;
    // The index counts the list without this node: in A B C, moving A to index 1 gives B A C, and
    // index 2 or more gives B C A. No hooks run, as the ancestors stay the same.
    const auto at = index < 0 || index >= int(parent.children_.size()) ? parent.children_.end()
                                                                       : parent.children_.begin() + index;
    parent.children_.insert(at, std::move(self));
}

void Node::Destroy() {
    if (destroyed_) return;
    // This must come before the flag is set, because SetActive ignores a destroyed node.
    SetActive(false);  // gone from sight and from the pointer at once, freed at the end of the frame
    destroyed_ = true;
}

void Node::RemoveDestroyed() {
    std::erase_if(children_, [](const std::shared_ptr<Node>& child) {
        if (!child->destroyed_) return false;
        // Other code may still hold the child, so it must not keep pointing at a parent that has
        // let it go.
        child->parent_ = nullptr;
        return true;
    });
    for (const auto& child : children_) child->RemoveDestroyed();
}

void Node::SetActive(bool active) {
    if (active_ == active || destroyed_) return;
    // Under a hidden ancestor nothing changes on screen, so only the flag is stored and the hooks
    // wait until that ancestor is shown.
    const bool parentShown = !parent_ || parent_->IsActiveInTree();
    active_ = active;
    if (parentShown) active ? PropagateShown() : PropagateHidden();
}

bool Node::IsActiveInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::PropagateShown() {
    OnShown();
    // Walks by index because a hook may add children, which can reallocate the vector and
    // invalidate iterators.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->PropagateShown();
}

void Node::PropagateHidden() {
    OnHidden();
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->PropagateHidden();
}

const Node& Node::Root() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return *n;
}

Node* Node::HitTest(Vec2 screen) {
    if (!active_ || !pointerEnabled_) return nullptr;
    const bool inside = ContainsScreenPoint(screen);
    // Children may stick out of this rectangle, so a miss here rules them out only when the node
    // clips.
    if (ClipsChildren() && !inside) return nullptr;
    // Runs from last to first, the reverse of drawing, so the child on top gets the point first.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (Node* hit = (*it)->HitTest(screen)) return hit;
    return raycastTarget_ && inside ? this : nullptr;
}

bool Node::ContainsScreenPoint(Vec2 screen) const {
    // A transform without an inverse, such as a zero scale, contains no point.
    const auto inverse = toScreen_.Inverse();
    return inverse && localRect_.Contains(inverse->Apply(screen));
}

Quad Node::ScreenQuad(const RectF& local) const {
    // Local y points up: the top edge of the rectangle is at y + h.
    return Quad{{toScreen_.Apply({local.x, local.y + local.h}),
                 toScreen_.Apply({local.x + local.w, local.y + local.h}),
                 toScreen_.Apply({local.x + local.w, local.y}), toScreen_.Apply({local.x, local.y})}};
}

RectF Node::ScreenBounds() const {
    // Takes the smallest upright box around all four corners, since a rotated rectangle has its
    // extremes at any of them.
    const Quad q = ScreenQuad(localRect_);
    Vec2 lo = q.corners[0], hi = q.corners[0];
    for (const Vec2& p : q.corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float Node::PixelsPerUnit() const {
    // The determinant is the area scale, so its root is the geometric mean of both axes: scales of
    // 2 and 8 give 4. The absolute value is needed because flipping y makes the determinant
    // negative.
    return std::sqrt(std::fabs(toScreen_.Determinant()));
}

Vec2 Node::WorldPosition() const {
    return Root().ScreenToWorld(toScreen_.Apply({0, 0}));
}

void Node::SetWorldPosition(Vec2 world) {
    if (!parent_) return;
    const auto fromScreen = parent_->toScreen_.Inverse();
    if (!fromScreen) return;
    const Vec2 wanted = fromScreen->Apply(Root().WorldToScreen(world));
    // Both positions are the pivot in the parent's units, so their difference can be added
    // whatever the anchors are: at 30 and wanted at 50, the anchored position grows by 20.
    const Vec2 now = rect_.Resolve(parent_->localRect_).toParent.Apply({0, 0});
    rect_.anchoredPosition = rect_.anchoredPosition + (wanted - now);
    // Refreshed at once so that WorldPosition is right before the next layout. The children's
    // transforms still wait for that pass.
    toScreen_ = parent_->toScreen_ * rect_.Resolve(parent_->localRect_).toParent;
}

void Node::LayoutTree(const RectF& parentRect, const Affine2& parentToScreen) {
    PrepareLayout();
    const RectTransform::Resolved resolved = rect_.Resolve(parentRect);
    localRect_ = resolved.rect;
    toScreen_ = parentToScreen * resolved.toParent;
    ArrangeChildren();
    for (const auto& child : children_)
        if (child->active_) child->LayoutTree(localRect_, toScreen_);
}

void Node::UpdateTree(float dt) {
    if (!active_) return;
    Update(dt);
    // A copy: updates may add, move or destroy nodes of this very list.
    const std::vector<std::shared_ptr<Node>> children = children_;
    // A child that an earlier sibling's update moved away or removed is skipped, and one added
    // meanwhile gets its first update in the next pass.
    for (const auto& child : children)
        if (child->parent_ == this) child->UpdateTree(dt);
}

void Node::DrawTree(DrawContext& dc) {
    if (!active_) return;
    const float parentAlpha = dc.alpha;
    dc.alpha *= groupAlpha_;
    if (dc.alpha > 0.0f) {
        Draw(dc);
        if (!children_.empty()) {
            const bool clips = ClipsChildren();
            const std::optional<RectI> parentClip = dc.clip;
            if (clips) {
                const RectF b = ScreenBounds();
                // Rounded outwards so that partly covered pixels stay in: x 10.4 with width 5.2
                // becomes pixels 10 to 16, a width of 6.
                RectI mine{int(std::floor(b.x)), int(std::floor(b.y)), 0, 0};
                mine.w = int(std::ceil(b.x + b.w)) - mine.x;
                mine.h = int(std::ceil(b.y + b.h)) - mine.y;
                if (parentClip) {
                    const int x0 = std::max(mine.x, parentClip->x), y0 = std::max(mine.y, parentClip->y);
                    const int x1 = std::min(mine.x + mine.w, parentClip->x + parentClip->w);
                    const int y1 = std::min(mine.y + mine.h, parentClip->y + parentClip->h);
                    // Clips that don't overlap give a size of zero instead of a negative one.
                    mine = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
                }
                dc.clip = mine;
                dc.renderer.SetClip(dc.clip);
            }
            for (const auto& child : children_) child->DrawTree(dc);
            if (clips) {
                dc.clip = parentClip;
                dc.renderer.SetClip(parentClip);
            }
        }
    }
    // Restored for the siblings that follow, which share this context.
    dc.alpha = parentAlpha;
}

}  // namespace engine
