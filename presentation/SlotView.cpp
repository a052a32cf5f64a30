/*
 * Builds a tile with its picture, name and three corner counters once, then keeps it in step with
 * the slot it refers to. Update advances the highlight and leaves the edge state in lit_; Refresh,
 * run before layout, turns that and the slot's state into position, colours and text. What is
 * already shown is remembered, so an unchanged tile or counter is not set again. The slot is held
 * by reference and must outlive the view.
 */
#include "presentation/SlotView.h"

#include "catalogue/ItemData.h"
#include "presentation/ItemInfoPress.h"
#include "presentation/PanelArt.h"
#include "presentation/SceneStyle.h"
#include "presentation/SlotLook.h"
#include "run/StageItemData.h"
#include "slot/Slot.h"

#include <algorithm>
#include <cmath>

namespace {

// Opaque colours (faint cream over the reel's night blue): an opaque fill costs a fraction of a
// blended one on the software renderer, and 25 tiles are drawn every frame.
constexpr engine::Color kEmptyTile = engine::Color::Hex(0x3A3248);
constexpr engine::Color kEmptyEdge = engine::Color::Hex(0x41394D);
constexpr engine::Color kTileShadow = engine::Color::Hex(0x110B28);
constexpr engine::Color kTurnFill = engine::Color::Hex(0x3C6FD8);
// Deep enough for their white numbers to read at 4.5 : 1.
constexpr engine::Color kStackFill = engine::Color::Hex(0x1F7A43);
constexpr engine::Color kEternalFill = engine::Color::Hex(0xA85A12);
constexpr engine::Color kHighlight = engine::Color::Hex(0xFFC21A);

}  // namespace

SlotView::SlotView(const Slot& slot, PanelArt& art, engine::Color face, std::string name)
    : engine::Node(std::move(name)), slot_(slot) {
    using engine::RectTransform;
    SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {SlotLook::kTileSize, SlotLook::kTileSize}));
    body_ = &AddChild<engine::Node>("Body");
    body_->SetRect(RectTransform::Stretched());

    tile_ = &body_->AddChild<PaintedPanel>(art, "Tile");
    tile_->SetRect(RectTransform::Stretched());
    tile_->SetBackground(face);

    image_ = &body_->AddChild<engine::Image>("Image");
    image_->SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, SlotLook::kPictureSize));

    name_ = &AddLabel(*body_, "NameText", "", 36, palette::kInk, engine::FontWeight::Bold);
    name_->SetRect(RectTransform::Stretched(12, 12, 12, 12));

    // Each counter has its own corner, so all three can show at once: turns top left, eternal top
    // right, stack bottom right.
    turn_ = AddCounter(*body_, "TurnText", {0.0f, 1.0f}, {10, -10}, kTurnFill);
    eternal_ = AddCounter(*body_, "EternalText", {1.0f, 1.0f}, {-10, -10}, kEternalFill);
    stack_ = AddCounter(*body_, "StackText", {1.0f, 0.0f}, {-10, 10}, kStackFill);
    // Over everything: a press on the slot explains the item standing there.
    AddItemInfoPress(
        *this, [this] { return slot_.StageItem ? InfoSubject::Of(slot_.StageItem->item) : InfoSubject{}; });
}

SlotView::Counter SlotView::AddCounter(engine::Node& parent, const char* name, engine::Vec2 anchor,
                                       engine::Vec2 offset, engine::Color fill) {
    Counter counter;
    counter.badge = &parent.AddChild<engine::Image>(name);
    counter.badge->SetRect(engine::RectTransform::Pinned(anchor, offset, {64, 46}));
    // Half the badge's height of 46, which makes the ends fully round at either width.
    counter.badge->SetRoundedFill(23);
    counter.badge->SetColor(fill);
    counter.badge->SetOutline(palette::kCream, 3);
    counter.text =
        &AddLabel(*counter.badge, "Text", "", 32, engine::Color::White(), engine::FontWeight::Bold);
    counter.text->Style().wrap = false;
    // Hidden to match the empty `shown`, so SetCounter can return early until there is text.
    counter.badge->SetActive(false);
    return counter;
}

void SlotView::SetCounter(Counter& counter, const std::string& text) {
    // Both the text and the active state must match: either one alone could leave a badge hidden
    // with text or visible without it.
    if (counter.shown == text && counter.badge->IsActive() == !text.empty()) return;
    counter.shown = text;
    counter.badge->SetActive(!text.empty());
    counter.text->SetText(text);
    // Three digits need a wider pill.
    counter.badge->Rect().sizeDelta.x = text.size() > 2 ? 84.0f : 64.0f;
}

void SlotView::Highlight() {
    highlightLeft_ = kHighlightSeconds;
    // A step of zero applies the first moment at once: elapsed is 0, so the scale is 1.12 and the
    // edge is lit before the next frame's Update.
    Update(0.0f);
}

void SlotView::Update(float dt) {
    // Tested before the time is reduced, so the step that reaches zero still runs to the end and
    // leaves the scale at 1 and lit_ false.
    if (highlightLeft_ <= 0.0f) return;
    highlightLeft_ = std::max(0.0f, highlightLeft_ - dt);
    const float elapsed = kHighlightSeconds - highlightLeft_;
    // The tile pops in from a little larger, and its edge blinks gold three times.
    const float pop = 1.0f + 0.12f * std::max(0.0f, 1.0f - elapsed / 0.25f);
    // Scales the body only, since Refresh owns this node's position. The pop shrinks evenly over
    // 0.25 s: 1.12 at the start, 1.06 at 0.125 s, then 1.
    body_->Rect().scale = {pop, pop};
    // Each 0.4 s period is lit for its first 0.26 s, and 1.2 s holds three periods. At 0.3 s the
    // edge is off; at 0.5 s the remainder is 0.1 and it is on again.
    lit_ = highlightLeft_ > 0.0f && std::fmod(elapsed, 0.4f) < 0.26f;
}

void SlotView::Refresh() {
    Rect().anchoredPosition = {slot_.ShakeOffset.x, slot_.PositionY + slot_.ShakeOffset.y};

    const ItemData* record = slot_.Record();
    const bool empty = slot_.GetEmptyFlag();
    // first_ forces the first painting: a slot with no record that is not flagged empty would
    // otherwise match the initial values and leave the tile without a look.
    if (first_ || record != shownRecord_ || empty != shownEmpty_ || lit_ != shownLit_) {
        first_ = false;
        shownRecord_ = record;
        shownEmpty_ = empty;
        shownLit_ = lit_;
        // A missing record takes the empty look too, which keeps the rarity lookup below from
        // reading through null. An empty tile shows no gold edge even while lit_ is set.
        if (empty || !record) {
            tile_->SetLook(kEmptyTile, kEmptyEdge, 3, SlotLook::kTileRadius);
        } else if (lit_) {
            tile_->SetLook(palette::kCream, kHighlight, 14, SlotLook::kTileRadius, kTileShadow, 6);
        } else {
            tile_->SetLook(palette::kCream, SlotLook::RareEdge(record->Rare), SlotLook::kRareEdgeWidth,
                           SlotLook::kTileRadius, kTileShadow, 6);
        }
    }
    const bool picture = slot_.imageVisible && !slot_.image.IsNone();
    image_->SetActive(picture);
    // The sprite is set only when its name differs, and a hidden picture keeps its old one until
    // it is shown again.
    if (picture && image_->SpriteName() != slot_.image.text) image_->SetSprite(slot_.image.text);
    name_->SetActive(!slot_.NameText.empty());
    if (name_->Text() != slot_.NameText) name_->SetText(slot_.NameText);

    SetCounter(turn_, slot_.TurnText);
    SetCounter(stack_, slot_.StackText);
    SetCounter(eternal_, slot_.EternalText);
}
