#pragma once
// Draws one physical slot of a reel exactly where the rules have put it: every frame, before
// layout, it reads the slot's position (rolling, settling, shaking) and what it shows (picture or
// name, rarity, the turn, stack and eternal counters). Nothing is copied ahead of time, so the
// picture on screen is the model of that frame.
//
// The slot's effects play on Body(), a child that shakes and flashes without fighting the
// position this node takes from the model.

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node.h"

#include <string>

class PaintedPanel;
class PanelArt;
class Slot;

class SlotView : public engine::Node {
public:
    // The tile is painted with `art`, which must outlive the view's drawing.
    // `face` is the colour of the reel behind the tile.
    SlotView(const Slot& slot, PanelArt& art, engine::Color face, std::string name = "SlotView");

    const Slot& Model() const { return slot_; }
    engine::Node& Body() { return *body_; }

    // Reads the model now (also done before every layout).
    void Refresh();

    // Marks a newly placed item: a small pop and a blinking gold edge, for kHighlightSeconds.
    static constexpr float kHighlightSeconds = 1.2f;
    void Highlight();
    bool Highlighted() const { return highlightLeft_ > 0.0f; }

protected:
    void PrepareLayout() override { Refresh(); }
    void Update(float dt) override;

private:
    struct Counter {
        engine::Image* badge = nullptr;
        engine::Label* text = nullptr;
        std::string shown;
    };
    static Counter AddCounter(engine::Node& parent, const char* name, engine::Vec2 anchor,
                              engine::Vec2 offset, engine::Color fill);
    static void SetCounter(Counter& counter, const std::string& text);

    const Slot& slot_;
    engine::Node* body_ = nullptr;
    float highlightLeft_ = 0.0f;
    bool lit_ = false;  // the highlight's gold edge is on
    PaintedPanel* tile_ = nullptr;
    engine::Image* image_ = nullptr;
    engine::Label* name_ = nullptr;
    Counter turn_;
    Counter stack_;
    Counter eternal_;
    const void* shownRecord_ = nullptr;
    bool shownEmpty_ = false;
    bool shownLit_ = false;
    bool first_ = true;
};
