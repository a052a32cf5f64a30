#pragma once
// The players of the simulator. Each answers the item and treasure offers of one run as a person
// at the screen would, through the same offer rules (HeadlessRunPopups hands it every offer):
//
//   random  takes one offered item and one offered treasure at random; never redraws or skips
//   first   takes the first item and the first treasure
//   greedy  estimates what each offered item adds to the collection as it stands (its own gold,
//           the owned items it works with and the owned items that work with it, what it makes,
//           and the slot it takes from the others once the grid is full), takes the best, skips
//           when nothing helps, and spends a spin token on a redraw when the offer is weak;
//           treasures by the same measure: the gold per spin each adds to the collection and
//           to what the run has been doing (what it destroys, adds and redraws)
//
// A policy is made once per simulation from the content (OfferValues reads every record before
// any run starts, so the shared effect objects are never touched while runs play) and hands out
// one chooser per run.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "headless/HeadlessRunPopups.h"
#include "rulecore/Enums.h"

class EffectObject;
class GameContent;
class StageGameData;
struct BalanceData;

// What the greedy player looks at when it judges an offer: the collection as it stands and what
// the run has done so far (a treasure that pays for destroyed items is worth what this run
// destroys, not what some run might).
struct RunView {
    std::map<Item, int32_t> owned;  // copies per item
    int32_t ownedCount = 0;
    int32_t spins = 0;                // played so far
    int32_t spinsLeft = 0;            // to the last instalment
    int32_t instalmentsLeft = 0;      // not yet paid
    std::vector<Treasure> treasures;  // owned
    // The run's log: instances added and removed per item; removed also counts one SpinItem per
    // redraw and one RemoveItem per removal token.
    std::map<Item, int32_t> added;
    std::map<Item, int32_t> removed;

    static RunView Of(const StageGameData& run, const BalanceData& balance);
};

// What the greedy player knows of every record, read once.
class OfferValues {
public:
    explicit OfferValues(const GameContent& content);

    // The estimated gold per spin that `item` adds to the run's collection as it stands (with the
    // owned treasures that name it).
    double ItemValue(Item item, const RunView& run) const;
    // The estimated gold per spin that `treasure` adds to the run as it stands, for the rest of
    // the run; below 0 when it costs more than it brings.
    double TreasureValue(Treasure treasure, const RunView& run) const;

    const BalanceData& Balance() const { return *balance_; }

private:
    struct ItemModel {
        double gold = 0;        // SpinGold
        double alone = 0;       // gold per spin the effect earns without any partner
        double perPartner = 0;  // gold per spin for each owned partner it works with
        double asPartner = 0;   // gold per spin it gives an owned item that names it
        bool adjacent = true;   // partners must stand next to it (else anywhere in the collection)
        bool destroys = false;  // the effect destroys its partners (so silencing it spares them)
        double changeRate = 0;  // chance per spin that it changes into another item by itself
        double byChance = 0;    // what its own chance of changing earns per spin
        double lastGold = 0;    // gold its last words leave when it is destroyed
        std::vector<Item> partners;
    };
    // What an owned treasure does for every listed item: so much more gold, a multiple of it.
    struct TreasureBonus {
        std::vector<Item> items;
        double plus = 0;
        double multiple = 1;
    };
    // A treasure's estimate: its parameters are read once and bound into the function.
    using TreasureModel = std::function<double(const OfferValues&, const RunView&)>;

    // The model of `item`, or nullptr when the content has no record of it.
    const ItemModel* ModelOf(Item item) const {
        const auto found = items_.find(item);
        return found == items_.end() ? nullptr : &found->second;
    }
    double MadeWorth(const std::vector<Item>& made, bool oneOfThem) const;
    // What one owned copy of `item` earns per spin where it stands among the owned items.
    double Worth(Item item, const RunView& run) const;
    // The gold per spin the collection earns, counting only the share of it on the grid.
    double CollectionGold(const RunView& run) const;
    TreasureModel ModelTreasure(std::string_view kind, const EffectObject& effect) const;
    TreasureModel ModelLastWords(const EffectObject& effect) const;

    std::map<Item, ItemModel> items_;
    std::map<Treasure, TreasureModel> treasures_;
    std::map<Treasure, TreasureBonus> bonuses_;
    std::shared_ptr<const BalanceData> balance_;
};

class SimulationPolicy {
public:
    virtual ~SimulationPolicy() = default;
    virtual std::string_view Name() const = 0;
    // The chooser of one run; `seed` drives its own choices (not the game's draws).
    virtual std::unique_ptr<IOfferChooser> Chooser(uint32_t seed) const = 0;

    // "random", "first" or "greedy"; nullptr for any other name.
    static std::unique_ptr<SimulationPolicy> Make(std::string_view name, const GameContent& content);
    static constexpr std::string_view kNames[] = {"random", "first", "greedy"};
};
