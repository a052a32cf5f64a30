/*
 * Checks a running game's bookkeeping after each spin. Watch notes the run's gold and the
 * counter's total and hooks the moment the items are handed over, where AtCollection compares how
 * much both have grown. Check, called after a spin, returns what that comparison found or else the
 * first broken rule about items, slots, treasures and counts, then moves both starting values
 * forward. So Watch comes before the first spin and Check after every one.
 */
#include "tools/RunInvariants.h"

#include <algorithm>
#include <set>

#include "controller/StageGameManager.h"
#include "headless/HeadlessRun.h"

void RunInvariants::Watch() {
    const StageGameData& data = StageGameManager::AccessGameData();
    moneyBefore_ = data.GameMoney;
    creditedBefore_ = run_.Views().gold.credited();
    // The collection hands the gold over first and the items right after: by the item list the
    // spin's gold is all credited, and nothing else has touched the run's gold since the spin
    // began (instalments and offers come after).
    run_.Views().items.SetOnPresent([this] { AtCollection(); });
}

// Both sides are differences since the last starting values: a counter going from 500 to 530 and
// gold going from 100 to 130 agree on 30.
void RunInvariants::AtCollection() {
    const StageGameData& data = StageGameManager::AccessGameData();
    const int64_t credited = run_.Views().gold.credited() - creditedBefore_;
    const int64_t gained = data.GameMoney - moneyBefore_;
    // Treasures that pay for every added item do so at once, past the counter (no fly-up).
    const bool paysPastCounter = !data.GetEventTreasures(TreasureSpinEvent::If_Item_Add_Plus_Gold).empty();
    // Only the first mismatch is kept, as later ones may just follow from it. The message adds 1
    // because SpinCount does not yet include the spin being collected.
    if (goldProblem_.empty() && gained != credited && !paysPastCounter) {
        goldProblem_ = "spin " + std::to_string(data.SpinCount + 1) + ": the counter was handed " +
                       std::to_string(credited) + " gold but the run gained " + std::to_string(gained);
    }
}

std::string RunInvariants::Check() {
    const StageGameData& data = StageGameManager::AccessGameData();
    const std::string at = "after spin " + std::to_string(data.SpinCount) + ": ";
    std::string problem = goldProblem_;
    if (problem.empty()) {
        // Compares instances and not kinds: two separate copies of one item are fine, the same
        // object listed twice is not.
        std::set<const StageItemData*> owned;
        for (const auto& item : data.HaveItems) {
            if (!owned.insert(item.get()).second) return at + "an item instance is owned twice";
            if (item->TurnIndex < 0 || item->TurnIndex > StageItemData::kMaxTurnIndex) {
                return at + std::string(EnumName(item->item)) + " has TurnIndex " +
                       std::to_string(item->TurnIndex);
            }
        }
        // Relies on the owned set being complete. Empty slots are passed over, and a second slot
        // pointing at the same instance is an error.
        std::set<const StageItemData*> placed;
        for (const SlotReel& reel : run_.Machine().Reels) {
            for (const Slot& slot : reel.Slots) {
                const StageItemData* item = slot.StageItem.get();
                if (!item) continue;
                if (!owned.contains(item))
                    return at + "a slot shows " + std::string(EnumName(item->item)) +
                           " that the run does not own";
                if (!placed.insert(item).second)
                    return at + std::string(EnumName(item->item)) + " stands on two slots";
            }
        }
        // Unlike items, treasures are compared by kind, so two separate objects of one treasure
        // already break the rule.
        std::set<Treasure> treasures;
        for (const auto& treasure : data.HaveTreasures) {
            if (!treasures.insert(treasure->treasure).second) {
                return at + "the treasure " + std::string(EnumName(treasure->treasure)) + " is owned twice";
            }
            if (treasure->Turn < 0 || treasure->Turn > StageTreasureData::kMaxTurn) {
                return at + std::string(EnumName(treasure->treasure)) + " has Turn " +
                       std::to_string(treasure->Turn);
            }
        }
        if (data.Spin_Item < 0 || data.Remove_Item < 0) return at + "a token count is below 0";
        if (data.GameMoney < 0) return at + "the run's gold is below 0";
        if (data.SpinCount < 0) return at + "the spin count is below 0";
    }
    // Ready for the next spin.
    moneyBefore_ = data.GameMoney;
    creditedBefore_ = run_.Views().gold.credited();
    return problem;
}
