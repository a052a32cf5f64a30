#pragma once
// The walk every treasure hook shares. A treasure's effect object is authored and shared, so a
// hook is a class-level operation of the effect class: it takes the owned treasures whose record
// carries an effect of its class, in acquisition order, and applies its rule to each one with
// that treasure's parameters and counters.
//
//     for (const auto& [treasure, effect] : OwnedTreasuresOf<Treasure_SpinEvent_Spin_Gold>(run)) {
//         treasure->Gold = AddGoldSaturated(treasure->Gold, effect->PlusGold.GetRanIntValue());
//     }
//
// The list is taken once, before the first treasure acts, and holds the instances: a rule that
// adds or destroys items (and through their last words acquires treasures) or destroys a treasure
// changes the owned list under the walk, and must neither invalidate it nor start acting on a
// treasure that arrived mid-walk. A hook that calls out and then acts again checks StillOwned, so
// a treasure destroyed meanwhile is not fed gold that no collection would pay.
//
// A query that only reads the records' parameters and calls nothing (an item's gold, whether an
// effect is switched off) walks OwnedEffectsOf instead, which takes no list at all. Both read the
// run's index of owned treasures by kind (run/OwnedTreasureIndex.h), so a hook of a kind the run
// does not own costs a check of that index, however many treasures the run owns.

#include <algorithm>
#include <memory>
#include <ranges>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "rulecore/TreasureSpinEventBase.h"
#include "run/StageGameData.h"
#include "run/StageTreasureData.h"

class IRun;

template <typename Effect>
struct OwnedTreasure {
    std::shared_ptr<StageTreasureData> treasure;
    const Effect* effect;  // the record's effect, shared by every run; never null
};

namespace treasure_hook {

// Whether an indexed effect is of class Effect. The classes are final, so comparing the dynamic
// type says what a dynamic_cast would, without its walk of the class hierarchy.
template <typename Effect>
const Effect* OfClass(const TreasureSpinEventBase* effect) {
    static_assert(std::is_final_v<Effect>, "a treasure effect class is final");
    return typeid(*effect) == typeid(Effect) ? static_cast<const Effect*>(effect) : nullptr;
}

}  // namespace treasure_hook

// The owned treasures whose record's effect reports Effect::kKind and is of class Effect (a
// record whose effect reports the kind through another class is skipped). Nothing is allocated
// when the run owns none of them, which is the common case for every hook of a spin.
template <typename Effect>
std::vector<OwnedTreasure<Effect>> OwnedTreasuresOf(const StageGameData& run) {
    std::vector<OwnedTreasure<Effect>> owned;
    for (const OwnedTreasureIndex::Entry& entry : run.TreasuresOfKind(Effect::kKind)) {
        if (const Effect* effect = treasure_hook::OfClass<Effect>(entry.effect)) {
            owned.push_back({run.HaveTreasures[entry.position], effect});
        }
    }
    return owned;
}

// The effects of those treasures, as `const Effect&`, in the same order, read straight from the
// index: for a query that changes nothing and calls nothing while it walks.
template <typename Effect>
auto OwnedEffectsOf(const StageGameData& run) {
    return run.TreasuresOfKind(Effect::kKind) |
           std::views::transform([](const OwnedTreasureIndex::Entry& entry) {
               return treasure_hook::OfClass<Effect>(entry.effect);
           }) |
           std::views::filter([](const Effect* effect) { return effect != nullptr; }) |
           std::views::transform([](const Effect* effect) -> const Effect& { return *effect; });
}

// Whether the run owns a treasure of the class.
template <typename Effect>
bool OwnsAny(const StageGameData& run) {
    return !std::ranges::empty(OwnedEffectsOf<Effect>(run));
}

inline bool Lists(const std::vector<Item>& items, Item item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// A chance roll of the treasure rules: r uniform in [0, 1], both ends included, succeeds when
// r <= percent / 100 (engine source).
bool RollPercent(float percent);

// Adds every item of the list to the run, in order, as any effect adds an item: on a random empty
// slot or into the collection only, tokens raising their counters, experience counted.
void GiveItems(IRun& game, const std::vector<Item>& items);
// The same, and the treasure notes them in its PlusItems, so this spin's collection shows them
// flying from its cell.
void GiveItemsFrom(IRun& game, StageTreasureData& treasure, const std::vector<Item>& items);

// Whether the run still owns that very instance.
bool StillOwned(const StageGameData& run, const StageTreasureData& treasure);

// Refreshes the count label of the treasure's cell when it has one on the page shown; a treasure
// on another page shows nothing and is refreshed when its page is turned to.
void RefreshTreasureCell(IRun& game, const StageTreasureData& treasure);
