#pragma once
// Where a destroyed treasure's gifts start and how its cell shakes, shared by the two treasure
// destroy effects. The cell is looked up once when the effect starts: a treasure on another page
// of the row has none, its gifts start at the default point with the from-cell mark off, and its
// shake is only the time it would have taken.

#include "engine/core/Task.h"
#include "rulecore/TreasureDestroyEventBase.h"
#include "slot/UpGoldClass.h"
#include "slot/UpItemClass.h"

class TreasureSlot;

class TreasureDestroyShow {
public:
    static constexpr float kShakeSeconds = 0.5f;

    explicit TreasureDestroyShow(const TreasureDestroyCall& call);

    UpItemClass ItemFromCell(Item item) const;
    UpGoldClass GoldFromCell(int32_t gold) const;
    engine::Task Shake() const;

private:
    TreasureSlot* cell_;
    Treasure treasure_;
};
