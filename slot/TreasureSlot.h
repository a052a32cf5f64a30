#pragma once
// One cell of the treasure row: the owned treasure it shows and the counter beside it.

#include <memory>
#include <string>
#include <vector>

#include "catalogue/ImageRef.h"
#include "engine/core/Task.h"
#include "rulecore/Vector.h"

class StageTreasureData;

class TreasureSlot {
public:
    Vector2 Position;  // canvas position of the cell; where its gold and items start flying
    Vector2 ShakeOffset;
    bool active = false;
    std::shared_ptr<StageTreasureData> StageTreasure;
    ImageRef image;
    bool imageVisible = true;
    std::string NameText;
    std::string CountText;  // empty = hidden

    // Shows a treasure. With nullptr only the treasure is forgotten; the manager hides the cell.
    void Setting(std::shared_ptr<StageTreasureData> data);
    // Turn when the treasure's effect shows turns, else Stack when it shows stacks, else hidden.
    void SettingCountText();
    void SpinSetting();
    // As Slot::ShakeAsync.
    static engine::Task ShakeAsync(std::vector<TreasureSlot*> slots, float shaketime);
};
