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
//           treasures by rarity and by how many owned items they name
//
// A policy is made once per simulation from the content (OfferValues reads every record before
// any run starts, so the shared effect objects are never touched while runs play) and hands out
// one chooser per run.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "headless/HeadlessRunPopups.h"
#include "rulecore/Enums.h"

class GameContent;

// What the greedy player knows of every record, read once.
class OfferValues {
public:
    explicit OfferValues(const GameContent& content);

    // The estimated gold per spin that `item` adds to the collection `owned` (count per item).
    double ItemValue(Item item, const std::map<Item, int32_t>& owned, int32_t ownedCount) const;
    double TreasureValue(Treasure treasure, const std::map<Item, int32_t>& owned) const;

private:
    struct ItemModel {
        double gold = 0;        // SpinGold
        double alone = 0;       // gold per spin the effect earns without any partner
        double perPartner = 0;  // gold per spin for each owned partner it works with
        double asPartner = 0;   // gold per spin it gives an owned item that names it
        bool adjacent = true;   // partners must stand next to it (else anywhere in the collection)
        std::vector<Item> partners;
    };
    struct TreasureModel {
        int32_t rarity = 0;
        std::vector<Item> named;
    };
    std::map<Item, ItemModel> items_;
    std::map<Treasure, TreasureModel> treasures_;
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
