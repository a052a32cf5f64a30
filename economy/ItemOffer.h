#pragma once
// The rules of the item offer that follows a spin (the popup shows it and forwards its buttons):
// drawing it, recording it as the run's saved phase, taking one item, skipping, and redrawing it
// with a spin token.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rulecore/Enums.h"

class Slot;
class StageGameManager;

class ItemOffer {
public:
    static constexpr int32_t kFullSize = 3;
    static constexpr std::string_view SpinImageStr = "<size=70%><sprite name=\"10000_SpinItem\"></size> ";
    // A skip this soon after opening is more likely a stray tap than a choice: it asks first.
    static constexpr float CheckOpenTime = 0.5f;

    enum class SpinBtnResult {
        Redrawn,      // a token was spent on a fresh draw
        Nothing,      // no token and no advertisement on offer
        AdRequested,  // an advertisement is showing; watching it gives one token, no redraw
        NoAds,        // no advertisement could be shown: the caller opens the notice
    };

    // How the redraw button area looks: hidden, asking for an advertisement (no token, but
    // enough spins since the last one earned that way), or showing the tokens held.
    enum class RedrawArea { Hidden, Advertisement, Tokens };

    explicit ItemOffer(StageGameManager& game) : game_(game) {}

    // Three items; two while the run owns a treasure that adds items at the end of the
    // item-adding phase (Item_Choice_Remove_Add_Item).
    int32_t OfferSize() const;
    // Draws a new offer (the tax draw on a tax turn, the turn draw otherwise) and shows it.
    void Open();
    // Shows exactly these items and records them as the saved phase SelectItem; the run is saved.
    void Open(std::vector<Item> items);
    // Adds item `index` of the offer to the run (on a random empty slot, experience counted),
    // returns to the saved phase Main and saves. nullptr when the item found no slot or when
    // the index is not in the offer (then nothing changes).
    Slot* Take(size_t index);
    // Closes without taking anything. The saved phase stays SelectItem with this offer, so a run
    // resumed before the next spin shows it again.
    void Skip();
    // Spends a spin token, lets the treasures that reward it act and opens a fresh draw. False
    // (and nothing changes) without a token.
    bool Redraw();
    RedrawArea GetRedrawArea() const;
    // Whether a press without a token may ask for an advertisement.
    static bool CanEarnSpinToken();
    // The advertisement for a spin token was watched: one token more, and the spins since the
    // last such reward count from 0 again. The offer stays; a further press redraws it.
    static void RewardSpinToken();
    // The redraw button: a token redraws; without one, an advertisement may earn one.
    SpinBtnResult SpinBtn();

    // The token count label: SpinImageStr and the count.
    static std::string SpinText();
    // Whether a skip `openTime` seconds after opening asks for confirmation first.
    static bool SkipNeedsConfirmation(float openTime) { return openTime < CheckOpenTime; }

    const std::vector<Item>& Items() const { return items_; }
    bool IsOpen() const { return open_; }

private:
    void Out();

    StageGameManager& game_;
    std::vector<Item> items_;
    bool open_ = false;
};
