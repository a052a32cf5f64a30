#pragma once
// The rules of the treasure offer that follows every paid instalment (the popup shows it and
// forwards its buttons): three different treasures the run does not own, drawn by this period's
// weights, recorded as the saved phase SelectTreasure. Taking one or skipping closes the offer,
// and closing it opens the item offer, which on this turn is the tax draw.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "rulecore/Enums.h"

class StageGameManager;
class StageTreasureData;

class TreasureOffer {
public:
    static constexpr int32_t kSize = 3;
    static constexpr float CheckOpenTime = 0.5f;

    // Whether a skip `openTime` seconds after opening asks for confirmation first.
    static bool SkipNeedsConfirmation(float openTime) { return openTime < CheckOpenTime; }

    explicit TreasureOffer(StageGameManager& game) : game_(game) {}

    // Draws three treasures (fewer when the pools run out of treasures the run does not own)
    // and shows them.
    void Open();
    // Shows exactly these treasures and records them as the saved phase; the run is saved.
    void Open(std::vector<Treasure> treasures);
    // Acquires treasure `index` (experience counted) and closes. nullptr when the index is not in
    // the offer or the offer is closed (then nothing changes).
    std::shared_ptr<StageTreasureData> Take(size_t index);
    // Closes without acquiring anything.
    void Skip();

    const std::vector<Treasure>& Treasures() const { return treasures_; }
    bool IsOpen() const { return open_; }

private:
    void Out();

    StageGameManager& game_;
    std::vector<Treasure> treasures_;
    bool open_ = false;
};
