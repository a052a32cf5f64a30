#pragma once
// One physical slot of a reel. For one spin it is the cell on which an owned item stands, where
// effects leave gold (paid even when the item leaves) and note the items they produced. The view
// draws the picture and the three small counters from the fields below; nothing here knows how.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/ImageRef.h"
#include "engine/core/Task.h"
#include "rulecore/Enums.h"
#include "rulecore/Vector.h"

class StageItemData;
struct ItemData;

class Slot {
public:
    // Where the slot stands inside its reel's window, in canvas units (the view's rectangle).
    float PositionX = 0;
    float PositionY = 0;
    Vector2 ShakeOffset;  // added to the position while the slot shakes

    int32_t Gold = 0;  // paid out by this spin's gold collection; 0 before every spin
    // The grid coordinate at which the slot last stopped inside the window. A slot that ended
    // outside keeps the coordinate of an earlier spin; effects only ever start from visible slots.
    int32_t Show_X = 0;
    int32_t Show_Y = 0;
    std::shared_ptr<StageItemData> StageItem;  // none = an empty slot
    std::vector<Item> AddItem;                 // produced here but found no place; flies in at the end

    // What the view shows. An item without a picture shows its name instead.
    ImageRef image;
    bool imageVisible = true;
    std::string NameText;
    std::string TurnText;  // empty = the counter is hidden
    std::string StackText;
    std::string EternalText;

    // The picture of an empty slot; set once by the machine that owns the slot.
    void SetEmptyImage(const ImageRef* picture) { emptyImage_ = picture; }
    // The record of the item shown, looked up once when it was shown (the phases ask for it
    // dozens of times per spin); nullptr for an empty slot. Valid while the content that was
    // installed then stays installed, which a spin guarantees by holding it.
    const ItemData* Record() const { return record_; }

    // Shows an owned item, or empties the slot with nullptr. Showing an item starts a fresh
    // AddItem list; emptying keeps it, so items produced before the item left still fly in.
    void Setting(std::shared_ptr<StageItemData> data);
    void SettingCountText();
    void Before_Spin_Setting();
    bool GetEmptyFlag() const { return StageItem == nullptr; }
    // Whether the slot shows one of the items right now; an empty slot shows none.
    bool ShowsOneOf(const std::vector<Item>& items) const;
    // The slot stopped at (x, y): its item spent one more spin on the grid.
    void SpinSetting(int32_t x, int32_t y);
    // Shakes the slots for `shaketime` seconds (treasure effects use it); see slot/Shake.h.
    static engine::Task ShakeAsync(std::vector<Slot*> slots, float shaketime);

private:
    void ClearTexts();

    const ImageRef* emptyImage_ = nullptr;
    const ItemData* record_ = nullptr;
};
