/*
 * Supplies the players that answer item and treasure offers during simulated runs: one picks at
 * random, one takes the first entry, and one estimates what an offer is worth in gold per spin.
 * For the last, OfferValues reads the content records once and reduces their effects to a few
 * numbers per item and a function per treasure. At each offer the greedy chooser takes a RunView
 * snapshot of the current run and evaluates those models against it. The item models must be
 * complete before the treasures are modelled, and the policy must outlive its choosers, which
 * refer to its values.
 */
#include "tools/SimulationPolicy.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "catalogue/EffectReferences.h"
#include "catalogue/GameContent.h"
#include "controller/StageGameManager.h"
#include "rulecore/DestroyEventBase.h"
#include "rulecore/EffectObject.h"
#include "rulecore/MinMaxClass.h"
#include "rulecore/SpinEventBase.h"
#include "rulecore/TreasureDestroyEventBase.h"
#include "rulecore/TreasureSpinEventBase.h"
#include "slot/SlotMachine.h"

namespace {

// Visible slots of the machine: a collection beyond this many items is not all on the grid.
constexpr double kVisibleSlots = SlotMachine::Machine_X_Size * SlotMachine::Machine_Y_Size;
// Two items placed at random on a full grid stand side by side with this chance: a slot has 5.5
// neighbours on average among the 19 other slots.
constexpr double kNeighbourChance = 5.5 / 19.0;
// An item a producer makes keeps paying for the rest of the run: worth about this many spins of
// its gold when it is made (less than its full life, since it also takes a slot).
constexpr double kMadeItemWorth = 1.5;

// Once every `turns` spins, as a rate per spin.
double Every(double turns) {
    // Clamping the turns to 1 also covers a field that is missing and reads as 0: Every(4) is
    // 0.25, while Every(0) is 1 rather than a division by zero.
    return 1.0 / std::max(1.0, turns);
}

int32_t CountOf(const std::map<Item, int32_t>& counts, Item item) {
    const auto found = counts.find(item);
    return found == counts.end() ? 0 : found->second;
}

// An item listed twice is counted twice. With 3 and 2 copies owned of the two listed items the sum
// is 5.
int32_t CountOf(const std::map<Item, int32_t>& counts, const std::vector<Item>& items) {
    int32_t sum = 0;
    for (const Item item : items) sum += CountOf(counts, item);
    return sum;
}

// The numbers and item lists of one effect, by field name.
class FieldNumbers final : public FieldVisitor {
public:
    // The transparent comparison lets a string_view be looked up without building a string first.
    std::map<std::string, double, std::less<>> numbers;
    std::map<std::string, std::vector<Item>, std::less<>> lists;

    // A name the effect does not have gives the fallback silently. Multiples are read with a
    // fallback of 1, so that a missing one turns into a gain of 1 - 1 = 0 and not into a loss.
    double Number(std::string_view name, double fallback = 0) const {
        const auto found = numbers.find(name);
        return found == numbers.end() ? fallback : found->second;
    }
    // The reference points into this object, or to the shared empty list for an unknown name, so
    // callers that keep the items beyond the visitor's life copy them.
    const std::vector<Item>& List(std::string_view name) const {
        static const std::vector<Item> none;
        const auto found = lists.find(name);
        return found == lists.end() ? none : found->second;
    }

protected:
    void VisitInt(std::string_view name, int32_t& value) override { numbers[std::string(name)] = value; }
    void VisitFloat(std::string_view name, float& value) override { numbers[std::string(name)] = value; }
    // Flags are stored as 1 or 0, which is why the callers test them with Number(...) != 0.
    void VisitBool(std::string_view name, bool& value) override {
        numbers[std::string(name)] = value ? 1 : 0;
    }
    void VisitText(std::string_view, std::string&) override {}
    void VisitIntList(std::string_view, std::vector<int32_t>&) override {}
    void VisitFloatList(std::string_view, std::vector<float>&) override {}
    void VisitTextList(std::string_view, std::vector<std::string>&) override {}
    // A range counts as its midpoint: 2 to 5 is stored as 3.5.
    void VisitRange(std::string_view name, float& min, float& max) override {
        numbers[std::string(name)] = (min + max) / 2.0;
    }
    void VisitEnum(std::string_view name, const EnumCodec& codec, int32_t& value) override {
        // Comparing the codec's address tells item fields from those of other enums, which are
        // skipped. A single item becomes a list of one, so List serves both kinds of field.
        if (&codec == &EnumCodecOf<Item>()) lists[std::string(name)] = {static_cast<Item>(value)};
    }
    void VisitEnumList(std::string_view name, const EnumCodec& codec, std::vector<int32_t>& values) override {
        if (&codec != &EnumCodecOf<Item>()) return;
        std::vector<Item>& list = lists[std::string(name)];
        for (const int32_t value : values) list.push_back(static_cast<Item>(value));
    }
    void VisitEnumMap(std::string_view name, const EnumCodec& keys, const EnumCodec* values,
                      std::vector<std::pair<int32_t, int32_t>>& entries) override {
        // A map keyed by items is split in two: its keys under the field's name, its values under
        // the name with .values added. The second list stays empty when the values are not items.
        if (&keys != &EnumCodecOf<Item>()) return;
        std::vector<Item>& from = lists[std::string(name)];
        std::vector<Item>& to = lists[std::string(name) + ".values"];
        for (const auto& [key, value] : entries) {
            from.push_back(static_cast<Item>(key));
            if (values == &EnumCodecOf<Item>()) to.push_back(static_cast<Item>(value));
        }
    }
};

// VisitFields hands out references that a visitor could write through, hence the const_cast. Every
// override above has to go on reading only, or modelling an effect would alter the content record.
FieldNumbers ReadNumbers(const EffectObject& effect) {
    FieldNumbers fields;
    // FieldNumbers hands every value back unchanged; this runs before any run plays.
    const_cast<EffectObject&>(effect).VisitFields(fields);
    return fields;
}

std::map<Item, int32_t> CountOwned(const StageGameData& run) {
    std::map<Item, int32_t> owned;
    for (const auto& data : run.HaveItems) ++owned[data->item];
    return owned;
}

// ---- The three players ---------------------------------------------------------------------

class RandomChooser final : public IOfferChooser {
public:
    // Takes something from each non-empty offer and does not redraw. The generator belongs to the
    // chooser, so its picks depend on the seed and the offers it has seen, not on other runs.
    explicit RandomChooser(uint32_t seed) : random_(seed) {}
    ItemAnswer ChooseItem(const std::vector<Item>& offer) override {
        if (offer.empty()) return {};
        return {ItemAnswer::Kind::Take, Pick(offer.size())};
    }
    std::optional<size_t> ChooseTreasure(const std::vector<Treasure>& offer) override {
        if (offer.empty()) return std::nullopt;
        return Pick(offer.size());
    }

private:
    // The count must be at least 1, because count - 1 would wrap around for 0; both callers return
    // early on an empty offer.
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
    std::mt19937 random_;
};

class FirstChooser final : public IOfferChooser {
public:
    ItemAnswer ChooseItem(const std::vector<Item>& offer) override {
        if (offer.empty()) return {};
        return {ItemAnswer::Kind::Take, 0};
    }
    std::optional<size_t> ChooseTreasure(const std::vector<Treasure>& offer) override {
        if (offer.empty()) return std::nullopt;
        return 0;
    }
};

class GreedyChooser final : public IOfferChooser {
public:
    // Keeps a reference to the values inside GreedyPolicy, so the policy has to live at least as
    // long as this chooser.
    explicit GreedyChooser(const OfferValues& values) : values_(values) {}

    ItemAnswer ChooseItem(const std::vector<Item>& offer) override {
        const StageGameData& run = StageGameManager::AccessGameData();
        const RunView view = RunView::Of(run, values_.Balance());
        const int32_t total = view.ownedCount;
        // Starting at 0 with a strict comparison means an item worth nothing or less is not taken,
        // and of two equal items the earlier one wins.
        double best = 0;
        std::optional<size_t> bestIndex;
        for (size_t i = 0; i < offer.size(); ++i) {
            const double value = values_.ItemValue(offer[i], view);
            if (value > best) {
                best = value;
                bestIndex = i;
            }
        }
        // A weak offer is worth a token while the collection is small and every slot counts.
        const double weak = total < kVisibleSlots ? 2.0 : 0.05;
        // The limit is compared before the empty pick is looked at, so a worthless offer is
        // redrawn too while a token is left. A best value of 1.5 is redrawn in a small collection
        // but taken once the grid is full. Without a token, whatever has a positive value is
        // taken.
        if (best < weak && run.Spin_Item > 0) return {ItemAnswer::Kind::Redraw, 0};
        if (!bestIndex) return {};
        return {ItemAnswer::Kind::Take, *bestIndex};
    }

    std::optional<size_t> ChooseTreasure(const std::vector<Treasure>& offer) override {
        const RunView run = RunView::Of(StageGameManager::AccessGameData(), values_.Balance());
        std::optional<size_t> bestIndex;
        double best = 0;
        for (size_t i = 0; i < offer.size(); ++i) {
            const double value = values_.TreasureValue(offer[i], run);
            // Unlike for items, the first treasure is accepted whatever its value, so that best
            // ends as the true maximum even when all are negative. A treasure worth exactly 0 is
            // still taken; an empty offer returns the empty index.
            if (!bestIndex || value > best) {
                best = value;
                bestIndex = i;
            }
        }
        // A treasure that only costs (one that silences the collection's earners, or shrinks
        // the offers for nothing) is left in the box.
        if (best < 0) return std::nullopt;
        return bestIndex;
    }

private:
    const OfferValues& values_;
};

// A player without knowledge of the content: only the chooser differs.
class PlainPolicy final : public SimulationPolicy {
public:
    using Make = std::function<std::unique_ptr<IOfferChooser>(uint32_t)>;
    // The name is kept as a view and not copied, so it has to be a literal or other text that
    // outlives the policy.
    PlainPolicy(std::string_view name, Make make) : name_(name), make_(std::move(make)) {}
    std::string_view Name() const override { return name_; }
    std::unique_ptr<IOfferChooser> Chooser(uint32_t seed) const override { return make_(seed); }

private:
    std::string_view name_;
    Make make_;
};

// Models the content once at construction and shares the result among its choosers. The seed is
// ignored: the answers follow from the run and the offer alone.
class GreedyPolicy final : public SimulationPolicy {
public:
    explicit GreedyPolicy(const GameContent& content) : values_(content) {}
    std::string_view Name() const override { return "greedy"; }
    std::unique_ptr<IOfferChooser> Chooser(uint32_t) const override {
        return std::make_unique<GreedyChooser>(values_);
    }

private:
    OfferValues values_;
};

}  // namespace

// ---- What the greedy player knows of the records --------------------------------------------

OfferValues::OfferValues(const GameContent& content) {
    // A copy of the balance, so that run views can still be made after the content object has been
    // moved elsewhere.
    balance_ = std::make_shared<const BalanceData>(content.Balance.BalanceData);
    const auto goldOf = [&](Item item) -> double {
        const auto found = content.Items.ItemDatas.find(item);
        return found == content.Items.ItemDatas.end() ? 0.0 : found->second.SpinGold;
    };
    // Every item's own gold first: what a producer makes is worth the gold of what it makes.
    for (const auto& [item, record] : content.Items.ItemDatas) items_[item].gold = record.SpinGold;

    // MadeWorth reads the gold of other items through their models, and some of those come later
    // in this loop. The pass above has stored that gold already, so the result does not depend on
    // the order of the items.
    for (const auto& [item, record] : content.Items.ItemDatas) {
        ItemModel model;
        model.gold = record.SpinGold;
        if (record.DestroyEvent) model.lastGold = ReadNumbers(*record.DestroyEvent).Number("Gold");
        if (record.SpinEvent) {
            const FieldNumbers f = ReadNumbers(*record.SpinEvent);
            const std::string_view name = record.SpinEvent->ClassName();
            // The prefix covers the whole family of effects that remove neighbours. The second
            // name is spelled differently, so the prefix misses it and it is listed by itself. The
            // flag decides how a treasure that silences the item is valued.
            model.destroys = name.starts_with("SpinEvent_Remove_NearItem") ||
                             name == "SpinEvent_Remove_NeraItem_Stack_PlusTreasure";
            // Sets what one owned copy of a listed item is worth per spin. The chance of standing
            // side by side is applied later, when the item is valued, unless adjacent is cleared.
            const auto partners = [&](std::string_view field, double each) {
                model.partners = f.List(field);
                model.perPartner = each;
            };
            const bool random = f.Number("RandomFlag") != 0;
            // Picks a rough gold-per-spin rule by the effect's class name; a name without a branch
            // leaves the item at its own gold. Here AddGold 2 with 3 partners owned comes to 2 * 3
            // * 5.5 / 19, about 1.74 per spin.
            if (name == "SpinEvent_Near_Item_Gold") {
                partners("NearItems", f.Number("AddGold"));
            } else if (name == "SpinEvent_Near_Item_Near_Gold") {
                partners("NearItems", f.Number("PlusGold"));
            } else if (name == "SpinEvent_Near_Item_Near_Gold_Multiple") {
                // Counts a multiplied neighbour as earning 2 gold: a multiple of 3 is worth (3 -
                // 1) * 2 = 4 for each partner beside it.
                partners("NearItems", (f.Number("GoldMultiple", 1) - 1) * 2);
            } else if (name == "SpinEvent_Near_Slot_Near_Gold_Multiple") {
                model.alone = 4 * f.Number("RandomPercent") / 100 * (f.Number("GoldMultiple", 1) - 1) * 1.5;
            } else if (name == "SpinEvent_Row_Item_Gold") {
                partners("Items", f.Number("AddGold"));
            } else if (name == "SpinEvent_Turn_PlusGold") {
                // The full amount spread over the wait: AddGold 6 every 3 turns is 2 per spin.
                model.alone = f.Number("AddGold") * Every(f.Number("Turn"));
            } else if (name == "SpinEvent_Add_Percent_Gold") {
                model.alone = f.Number("Percent") / 100 * f.Number("PlusGold");
            } else if (name == "SpinEvent_Inven_Item_Plus_Gold") {
                partners("InvenItems", f.Number("PlusGold"));
                // These partners count wherever they are in the collection, so the neighbour
                // chance must not shrink them.
                model.adjacent = false;
            } else if (name == "SpinEvent_Add_RarePercent") {
                model.alone = (f.Number("MultipleValue", 1) - 1) * 0.5;
            } else if (name == "SpinEvent_AddItem") {
                model.alone = MadeWorth(f.List("AddItems"), random) * Every(f.Number("Turn"));
            } else if (name == "SpinEvent_AddItem_Turn_RemoveSelf") {
                // The items made count in full, less the item's own gold spread over the turns
                // until it goes: gold 3 with Remove_Turn 6 costs 0.5.
                model.alone = MadeWorth(f.List("AddItems"), false) -
                              model.gold / std::max(1.0, f.Number("Remove_Turn"));
            } else if (name == "SpinEvent_Add_Percent_Item") {
                model.alone = MadeWorth(f.List("AddItems"), random) * f.Number("Percent") / 100;
            } else if (name == "SpinEvent_Turn_ChangeItem") {
                model.changeRate = Every(f.Number("Turn"));
                // Without a listed target the change is taken to be into Coin, and from a longer
                // list the first item counts. Going from 1 gold to 5 every 4 turns gives 4 * 0.25
                // * 3 = 3. The max keeps a change for the worse from counting as a loss.
                model.alone = std::max(0.0, goldOf(f.List("ChangeItem").empty() ? Item::Coin
                                                                                : f.List("ChangeItem")[0]) -
                                                model.gold) *
                              Every(f.Number("Turn")) * 3;
            } else if (name == "SpinEvent_Turn_RemoveSelf" ||
                       name == "SpinEvent_No_Near_Empty_Slot_RemoveSelf") {
                model.alone = -0.3 * model.gold;
            } else if (name == "SpinEvent_Change_Percent_Item") {
                const Item into = f.List("ChangeItem").empty() ? Item::Coin : f.List("ChangeItem")[0];
                // Not clamped, unlike the timed change above, so a change into something poorer
                // lowers the item's value. At 10 percent from 1 gold to 11 it is 0.1 * 10 * 3 = 3.
                model.alone = f.Number("Percent") / 100 * (goldOf(into) - model.gold) * 3;
                model.changeRate = f.Number("Percent") / 100;
                // Kept apart from alone so that a treasure raising the chance of change can scale
                // just this part.
                model.byChance = model.alone;
            } else if (name == "SpinEvent_Change_Percent_Near_Item") {
                const Item into = f.List("ChangeItem").empty() ? Item::Coin : f.List("ChangeItem")[0];
                partners("NearItems", f.Number("Percent") / 100 * (goldOf(into) - 1) * 3);
            } else if (name == "SpinEvent_RemoveSelf_NearItem") {
                // The item goes when it meets a partner, so each partner owned counts against it.
                // ItemValue applies the pairing in both directions, which makes the partners less
                // attractive as well.
                partners("NearItems", -model.gold);
            } else if (name == "SpinEvent_Remove_NearItem") {
                partners("RemoveItems", 0.5);
            } else if (name == "SpinEvent_Remove_NearItem_Turn_PlusItem") {
                partners("RemoveItems", 0.5);
                model.alone = MadeWorth(f.List("AddItems"), false) * Every(f.Number("Turn"));
            } else if (name == "SpinEvent_Remove_NearItem_And_PlusGold") {
                // The - 1 here and in the branches below is the price of the destroyed neighbour,
                // taken as 1 gold: a Gold of 4 leaves 3 for each partner.
                partners("RemoveItems", f.Number("Gold") - 1);
            } else if (name == "SpinEvent_Remove_NearItem_Add_Eternal_Gold") {
                partners("RemoveItems", f.Number("AddGold") * 3 - 1);
            } else if (name == "SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold") {
                // A stack pays once it is full, so the gain is divided by its size: AddGold 1 with
                // Stack 3 gives 3 / 3 - 1 = 0, an even trade.
                partners("RemoveItems", f.Number("AddGold") * 3 * Every(f.Number("Stack")) - 1);
            } else if (name == "SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column") {
                partners("RemoveItems", (f.Number("GoldMultiple", 1) - 1) * 4.5 - 1);
            } else if (name == "SpinEvent_Remove_NearItem_And_PlusItem") {
                partners("RemoveItems", MadeWorth(f.List("PlusItems"), false) - 1);
            } else if (name == "SpinEvent_Remove_NearItem_And_Plus_Specific_Item") {
                // The items made are the map's values, read from the .values list, and one of them
                // comes at a time, hence the average.
                partners("RemoveAndPlusItems", MadeWorth(f.List("RemoveAndPlusItems.values"), true) - 1);
            } else if (name == "SpinEvent_Remove_NearItem_And_Random_Item") {
                partners("RemoveItems",
                         MadeWorth(f.List("Add_ItemPercent"), true) * f.Number("AddCount", 1) - 1);
            } else if (name == "SpinEvent_Remove_NearItem_Stack_PlusItem") {
                partners("NearItems",
                         MadeWorth(f.List("PlusItems"), f.Number("Plus_Randomg_Item_Flag") != 0) *
                                 Every(f.Number("Stack")) -
                             1);
            } else if (name == "SpinEvent_Remove_NearItem_Stack_PlusGold") {
                partners("NearItems", f.Number("PlusGold") * Every(f.Number("Stack")) - 1);
            } else if (name == "SpinEvent_Remove_NeraItem_Stack_PlusTreasure") {
                partners("NearItems", 3 * Every(f.Number("Stack")) - 1);
            } else if (name == "SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold") {
                partners("NearRemoveItems", f.Number("Stack_Per_PlusGold") * 2 - 1);
            }
        }
        // Replaces the placeholder of the first pass. Its gold is the same, so models built
        // earlier in the loop stay right.
        items_[item] = std::move(model);
    }
    for (const auto& [treasure, record] : content.Treasures.TreasureDatas) {
        std::vector<TreasureModel> parts;
        if (record.SpinEvent) {
            const std::string_view kind = record.SpinEvent->ClassName();
            parts.push_back(ModelTreasure(kind, *record.SpinEvent));
            const FieldNumbers f = ReadNumbers(*record.SpinEvent);
            // The entry holds the items, an amount added and a factor; 0 and 1 are the values that
            // change nothing. ItemValue uses it for offered items, while the function built above
            // values the treasure itself.
            if (kind == "Treasure_SpinEvent_Item_Add_SpinGold")
                bonuses_[treasure] = {f.List("Items"), f.Number("PlusGold"), 1};
            else if (kind == "Treasure_SpinEvent_Item_Add_SpinGold_Multiple")
                bonuses_[treasure] = {f.List("Items"), 0, f.Number("Multiple", 1)};
        }
        if (record.DestroyEvent) parts.push_back(ModelLastWords(*record.DestroyEvent));
        // The parts are handed the OfferValues at each call instead of capturing this, so the
        // stored functions do not tie themselves to one object's address. The spin effect and the
        // last words are added up.
        treasures_[treasure] = [parts = std::move(parts)](const OfferValues& values, const RunView& run) {
            double sum = 0;
            for (const TreasureModel& part : parts) sum += part(values, run);
            return sum;
        };
    }
}

// Estimates how much more gold per spin the run earns with one more copy: its own earnings, the
// treasures that name it, what owned items gain from it, then a discount for a crowded grid. An
// item without a model is worth 0; a negative result is possible.
double OfferValues::ItemValue(Item item, const RunView& run) const {
    const ItemModel* model = ModelOf(item);
    if (!model) return 0;
    const std::map<Item, int32_t>& owned = run.owned;
    const int32_t ownedCount = run.ownedCount;
    double value = model->gold + model->alone;
    for (const Item partner : model->partners) {
        value += model->perPartner * CountOf(owned, partner) * (model->adjacent ? kNeighbourChance : 1.0);
    }
    // The owned treasures that name it: so much more per spin, and a multiple of what it earns.
    for (const Treasure treasure : run.treasures) {
        const auto bonus = bonuses_.find(treasure);
        if (bonus == bonuses_.end()) continue;
        const TreasureBonus& b = bonus->second;
        if (std::find(b.items.begin(), b.items.end(), item) == b.items.end()) continue;
        // Applied treasure by treasure in the order of the view: a value of 4 doubled and then
        // raised by 3 is 11, in the other order 14.
        value = value * b.multiple + b.plus;
    }
    // The owned items that name this one gain by it.
    for (const auto& [other, copies] : owned) {
        const ItemModel* theirs = ModelOf(other);
        if (!theirs) continue;
        if (std::find(theirs->partners.begin(), theirs->partners.end(), item) == theirs->partners.end())
            continue;
        // Two owned copies that pay 3 for this item as a neighbour add 3 * 2 * 5.5 / 19, about
        // 1.74.
        value += theirs->perPartner * copies * (theirs->adjacent ? kNeighbourChance : 1.0);
    }
    // Beyond the visible slots a new item shows only in its share of the spins, and pushes an
    // average owned item off the grid in the others.
    const double after = ownedCount + 1;
    if (after <= kVisibleSlots) return value;
    double mean = 0;
    for (const auto& [other, copies] : owned) {
        if (const ItemModel* theirs = ModelOf(other)) mean += (theirs->gold + theirs->alone) * copies;
    }
    mean /= std::max(1, ownedCount);
    // With 20 slots, 24 items owned, a value of 5 and a mean of 2, the result is 20 * 3 / 25 =
    // 2.4. An item below the collection's mean comes out negative, so the greedy player does not
    // take it.
    return kVisibleSlots * (value - mean) / after;
}

// ---- What a treasure adds to the run ---------------------------------------------------------

namespace {

// Tokens are kept apart from ordinary items: they count a flat 1 when an effect makes them, and
// losing one does not count as the loss of an ordinary item.
bool IsToken(Item item) {
    return item == Item::SpinItem || item == Item::RemoveItem;
}

// The share of the owned items that stands on the grid in a spin.
double Shown(const RunView& run) {
    // With 20 slots and 40 items owned the share is 0.5. An empty collection takes the first
    // branch, so there is no division by 0.
    return run.ownedCount <= kVisibleSlots ? 1.0 : kVisibleSlots / run.ownedCount;
}

// How often per spin the run has logged one of `items` so far (any ordinary item for an empty
// list): the rate a treasure that pays for them would have been paid at.
double LogRate(const std::map<Item, int32_t>& log, const std::vector<Item>& items, const RunView& run) {
    double count = 0;
    if (items.empty()) {
        for (const auto& [item, times] : log) count += IsToken(item) ? 0 : times;
    } else {
        count = CountOf(log, items);
    }
    // Six entries in 12 spins give 0.5. Before the first spin the divisor is 1. Tokens count when
    // the list names them and are left out when the list is empty.
    return count / std::max(1, run.spins);
}

}  // namespace

// Copies what the valuation needs out of the live run, so the view stays as it was when the offer
// came and has to be made anew for the next one.
RunView RunView::Of(const StageGameData& run, const BalanceData& balance) {
    RunView view;
    view.owned = CountOwned(run);
    view.ownedCount = static_cast<int32_t>(run.HaveItems.size());
    view.spins = run.SpinCount;
    const int32_t instalments = balance.GetStageCount(run.NowStageDifficulty);
    // The last instalment has index instalments - 1, and its turn marks the end of the run. The
    // floor of 0 keeps later spins from giving a negative rest.
    view.spinsLeft = std::max(0, balance.GetTaxTurn(instalments - 1) - run.SpinCount);
    // The offer after a payment: the period the spin count now lies in is the next one due.
    view.instalmentsLeft =
        std::max(0, instalments - balance.GetTaxPeriod(run.NowStageDifficulty, run.SpinCount));
    for (const auto& owned : run.HaveTreasures) view.treasures.push_back(owned->treasure);
    view.added = run.LogData.Game_AddItems;
    view.removed = run.LogData.Game_RemoveItems;
    return view;
}

double OfferValues::MadeWorth(const std::vector<Item>& made, bool oneOfThem) const {
    double sum = 0;
    for (const Item item : made) {
        const ItemModel* model = ModelOf(item);
        // Uses the plain gold of what is made, not its effect, so the sum is ready as soon as the
        // first constructor pass is done. For items of 2 and 4 gold the result is 6 * 1.5 = 9 when
        // all are made and 4.5 when one of them is.
        sum += IsToken(item) ? 1.0 : model ? model->gold : 0.0;
    }
    if (oneOfThem && !made.empty()) sum /= static_cast<double>(made.size());
    return sum * kMadeItemWorth;
}

// What an owned copy earns by itself and from its partners. What others gain from it is left out,
// because their own Worth has that already and CollectionGold would count it twice.
double OfferValues::Worth(Item item, const RunView& run) const {
    const ItemModel* model = ModelOf(item);
    if (!model) return 0;
    return model->gold + model->alone +
           model->perPartner * CountOf(run.owned, model->partners) *
               (model->adjacent ? kNeighbourChance : 1.0);
}

// An estimate of one spin's gold for the whole collection, scaled down when it does not fit the
// grid. Gold from treasures is not part of it.
double OfferValues::CollectionGold(const RunView& run) const {
    double sum = 0;
    for (const auto& [item, copies] : run.owned) sum += Worth(item, run) * copies;
    return sum * Shown(run);
}

// Reads the effect's fields once and returns a function that is evaluated at each offer. MadeWorth
// is called right here for many kinds, which is why the constructor models the items first.
OfferValues::TreasureModel OfferValues::ModelTreasure(std::string_view kind,
                                                      const EffectObject& effect) const {
    const FieldNumbers f = ReadNumbers(effect);
    const std::vector<Item> items = f.List("Items");
    // Each copy of the listed items on the grid gains `each(item)` per spin: the copies owned, and
    // over the rest of the run on average half of those the run goes on adding at its rate so far.
    const auto perListed = [items](auto each) {
        return [items, each](const OfferValues& values, const RunView& run) {
            double sum = 0;
            for (const Item item : items) {
                // With 3 copies owned, 4 added in 20 spins and 30 spins left, this is 3 + 0.2 * 30
                // / 2 = 6 copies.
                const double copies =
                    CountOf(run.owned, item) + LogRate(run.added, {item}, run) * run.spinsLeft / 2;
                sum += copies * each(values, run, item);
            }
            return sum * Shown(run);
        };
    };
    const auto constant = [](double perSpin) {
        return [perSpin](const OfferValues&, const RunView&) { return perSpin; };
    };
    // Paid `each` whenever the run logs one of `of` (in `log`), at the rate the run has shown.
    const auto onLogged = [](std::map<Item, int32_t> RunView::*log, std::vector<Item> of, double each) {
        // The member pointer selects the added or the removed log. Ten entries in 20 spins at 2
        // gold each are worth 1 per spin.
        return [log, of = std::move(of), each](const OfferValues&, const RunView& run) {
            return LogRate(run.*log, of, run) * each;
        };
    };
    const auto percent = f.Number("Percent") / 100;

    if (kind == "Treasure_SpinEvent_Item_Add_SpinGold") {
        const double plus = f.Number("PlusGold");
        return perListed([plus](const OfferValues&, const RunView&, Item) { return plus; });
    }
    if (kind == "Treasure_SpinEvent_Item_Add_SpinGold_Multiple") {
        const double more = f.Number("Multiple", 1) - 1;
        return perListed([more](const OfferValues& values, const RunView& run, Item item) {
            // An item with a negative estimate counts as 0, so a multiple does not turn it into a
            // larger loss.
            return more * std::max(0.0, values.Worth(item, run));
        });
    }
    if (kind == "Treasure_SpinEvent_Near_Item_Gold") {
        const double plus = f.Number("PlusGold");
        const std::vector<Item> near = f.List("Near_Items");
        return [plus, near, items](const OfferValues&, const RunView& run) {
            // Counts the pairs that can meet: 3 listed items and 4 near ones at PlusGold 1 give 12
            // * 5.5 / 19, about 3.47, before the share shown.
            return plus * CountOf(run.owned, items) * CountOf(run.owned, near) * kNeighbourChance *
                   Shown(run);
        };
    }
    if (kind == "Treasure_SpinEvent_Spin_Gold") return constant(f.Number("PlusGold"));
    if (kind == "Treasure_SpinEvent_Turn_Spin_Gold")
        return constant(f.Number("PlusGold") * Every(f.Number("Turn")));
    if (kind == "Treasure_SpinEvent_Spin_Item")
        return constant(MadeWorth(f.List("PlusItems"), false) * Every(f.Number("Turn")));
    if (kind == "Treasure_SpinEvent_Add_Item") {
        // Given once, kept for the rest of the run: worth what each adds to the collection.
        const std::vector<Item> added = f.List("AddItems");
        return [added](const OfferValues& values, const RunView& run) {
            double sum = 0;
            for (const Item item : added) sum += values.ItemValue(item, run);
            return sum;
        };
    }
    if (kind == "Treasure_SpinEvent_Item_Choice_Remove_Add_Item") {
        // Two boxes instead of three: the third would have been the best one a third of the time.
        const double made =
            MadeWorth(f.List("AddItems"), f.Number("RandomFlag") != 0) * Every(f.Number("Turn"));
        return [made](const OfferValues& values, const RunView& run) {
            // The loss is a third of an average item's gold: a collection earning 30 with 15 items
            // gives up 2 / 3, about 0.67 per spin.
            return made - values.CollectionGold(run) / std::max(1, run.ownedCount) / 3;
        };
    }
    // The empty list stands for the loss of any ordinary item, as LogRate defines it.
    if (kind == "Treasure_SpinEvent_Destroy_Percent_Plus_Gold")
        return onLogged(&RunView::removed, {}, percent * f.Number("PlusGold"));
    if (kind == "Treasure_SpinEvent_Destroy_Percent_Plus_Item")
        return onLogged(&RunView::removed, {}, percent * MadeWorth(items, false));
    if (kind == "Treasure_SpinEvent_Destroy_Item_Percent_Plus_Item")
        return onLogged(&RunView::removed, f.List("RemoveItems"),
                        percent * MadeWorth(f.List("AddItems"), false));
    if (kind == "Treasure_SpinEvent_If_Item_Removed_Plus_Item")
        return onLogged(&RunView::removed, f.List("RemoveItems"),
                        MadeWorth(f.List("PlusItems"), f.Number("RandomFlag") != 0));
    if (kind == "Treasure_SpinEvent_Item_Add_DestroyGold")
        return onLogged(&RunView::removed, items, f.Number("PlusGold"));
    if (kind == "Treasure_SpinEvent_Item_Add_DestroyGold_Multiple") {
        const double more = f.Number("Multiple", 1) - 1;
        return [items, more](const OfferValues& values, const RunView& run) {
            double sum = 0;
            for (const Item item : items) {
                const ItemModel* model = values.ModelOf(item);
                const double left = model ? model->lastGold : 0;
                // What is multiplied is the gold an item pays on being destroyed. With lastGold 5,
                // a multiple of 3 and one loss in 5 spins it is 0.2 * 2 * 5 = 2.
                sum += LogRate(run.removed, {item}, run) * more * left;
            }
            return sum;
        };
    }
    if (kind == "Treasure_SpinEvent_If_Item_Add_Plus_Gold")
        return onLogged(&RunView::added, f.List("PlusItems"), f.Number("AddGold"));
    if (kind == "Treasure_SpinEvent_SpinItem_Gold")
        return onLogged(&RunView::removed, {Item::SpinItem}, f.Number("PlusGold"));
    if (kind == "Treasure_SpinEvent_SpinItem_Item")
        return onLogged(&RunView::removed, {Item::SpinItem},
                        MadeWorth(f.List("AddItems"), false) * Every(f.Number("Stack")));
    // This effect spells its field Add_Gold, others AddGold. The name must match exactly, since an
    // unknown one reads as 0 without an error.
    if (kind == "Treasure_SpinEvent_RemoveItem_Gold")
        return onLogged(&RunView::removed, {Item::RemoveItem}, f.Number("Add_Gold"));
    if (kind == "Treasure_SpinEvent_RemoveItem_Item")
        return onLogged(&RunView::removed, {Item::RemoveItem},
                        MadeWorth(f.List("AddItems"), false) * Every(f.Number("Stack")));
    if (kind == "Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold") {
        // Its stack starts at the different items lost so far and grows with every loss; over the
        // rest of the run it stands at about halfway to where it ends.
        const double plus = f.Number("PlusGold") * Every(f.Number("Gold_Stack"));
        return [plus](const OfferValues&, const RunView& run) {
            double kinds = 0;
            double lost = 0;
            for (const auto& [item, times] : run.removed) {
                kinds += times > 0 ? 1 : 0;
                lost += times;
            }
            // Three losses of one item and one of another in 10 spins, with 20 left, give 2 kinds
            // and 0.4 * 20 / 2 = 4 more, so the result is plus * 6.
            return plus * (kinds + lost / std::max(1, run.spins) * run.spinsLeft / 2);
        };
    }
    if (kind == "Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax") {
        // Every listed loss lowers each instalment still to come; on average half of them.
        const double lower = f.Number("RemoveTax");
        return [items, lower](const OfferValues&, const RunView& run) {
            // Half a loss per spin, 2 off for each and 4 instalments to come give 0.5 * 2 * 4 / 2
            // = 2.
            return LogRate(run.removed, items, run) * lower * run.instalmentsLeft / 2;
        };
    }
    if (kind == "Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold") {
        // Takes the owned copies off the grid and pays for each it holds.
        const double plus = f.Number("PlusGold");
        const double most = f.Number("MaxStack");
        return [items, plus, most](const OfferValues& values, const RunView& run) {
            double taken = 0;
            double lost = 0;
            for (const Item item : items) {
                // The limit is shared by the listed items in their order: with a MaxStack of 5 and
                // 3 and 4 copies owned, 3 of the first and 2 of the second are taken. Once it is
                // used up the rest add 0.
                const double copies = std::min(most - taken, static_cast<double>(CountOf(run.owned, item)));
                taken += copies;
                lost += copies * values.Worth(item, run) * Shown(run);
            }
            return plus * taken - lost;
        };
    }
    if (kind == "Treasure_SpinEvent_Item_Add_RarePercent") {
        // Multiplies the better rarities' weights by AddPercent per listed item shown, and by 0
        // when none is: valued as an item that changes the rarities is.
        const double factor = f.Number("AddPercent");
        return [items, factor](const OfferValues&, const RunView& run) {
            // A factor of 2 with one listed item shown gives 0.5, but with none owned the result
            // is -0.5, so the greedy player leaves the treasure unless another is better.
            return (factor * CountOf(run.owned, items) * Shown(run) - 1) * 0.5;
        };
    }
    if (kind == "Treasure_SpinEvent_Item_Change_Add_Gold") {
        const double plus = f.Number("AddGold");
        return perListed([plus](const OfferValues& values, const RunView&, Item item) {
            const ItemModel* model = values.ModelOf(item);
            return model ? model->changeRate * plus : 0.0;
        });
    }
    if (kind == "Treasure_SpinEvent_Item_Change_Upgrade_Percent") {
        const double more = f.Number("UpgradeMultiple", 1) - 1;
        return perListed([more](const OfferValues& values, const RunView&, Item item) {
            const ItemModel* model = values.ModelOf(item);
            // Scales just the part of the value that comes from a change by chance; items that
            // change on a timer have none and add 0.
            return model ? more * model->byChance : 0.0;
        });
    }
    if (kind == "Treasure_SpinEvent_Item_No_SpinEvent") {
        // A silenced item keeps its own gold: it loses what its effect earned, and spares what
        // it would have destroyed.
        return perListed([](const OfferValues& values, const RunView& run, Item item) {
            const ItemModel* model = values.ModelOf(item);
            if (!model) return 0.0;
            // For an item that does not destroy, this is minus what its effect earns: gold 2 with
            // a Worth of 5 gives -3. An effect that costs its owner turns into a gain.
            if (!model->destroys) return model->gold - values.Worth(item, run);
            double spared = 0;
            for (const Item partner : model->partners)
                spared += CountOf(run.owned, partner) * kNeighbourChance * values.Worth(partner, run);
            return spared;
        });
    }
    if (kind == "Treasure_SpinEvent_Item_Percent_Destroy") {
        // Each roll that hits trades the rest of the item's life for its last words.
        return perListed([percent](const OfferValues& values, const RunView& run, Item item) {
            const ItemModel* model = values.ModelOf(item);
            if (!model) return 0.0;
            // With lastGold 10, a Worth of 2 and 10 percent, a spin is worth 0.1 * (10 - 2 * 1.5)
            // = 0.7. Without last words the roll is a plain loss.
            return percent * (model->lastGold - values.Worth(item, run) * kMadeItemWorth);
        });
    }
    if (kind == "Treasure_SpinEvent_Spin_End_Specific_Gold") {
        const double poor = f.Number("SpecificGold");
        const double plus = f.Number("AddGold");
        return [poor, plus](const OfferValues& values, const RunView& run) {
            // All or nothing: the estimated gold of a spin stands in for the real one, and
            // reaching the limit exactly still pays.
            return values.CollectionGold(run) <= poor ? plus : 0.0;
        };
    }
    if (kind == "Treasure_SpinEvent_Tax_NoMoney_Skip") {
        // One more spin once, when an instalment cannot be paid: one spin's gold over the rest.
        return [](const OfferValues& values, const RunView& run) {
            return values.CollectionGold(run) / std::max(1, run.spinsLeft);
        };
    }
    // Turn_Remove gives only its last words (below); a kind without a rule gives nothing.
    return constant(0);
}

OfferValues::TreasureModel OfferValues::ModelLastWords(const EffectObject& effect) const {
    const FieldNumbers f = ReadNumbers(effect);
    const std::string_view kind = effect.ClassName();
    // Given once, late or never: spread over the rest of the run.
    if (kind == "Treasure_DestroyEvent_Add_Gold") {
        const double gold = f.Number("AddGold");
        // A payment of 60 with 20 spins left counts as 3 per spin. The floor of 1 covers an offer
        // at the very end.
        return [gold](const OfferValues&, const RunView& run) { return gold / std::max(1, run.spinsLeft); };
    }
    if (kind == "Treasure_DestroyEvent_Add_Item") {
        const std::vector<Item> added = f.List("AddItems");
        return [added](const OfferValues& values, const RunView& run) {
            double sum = 0;
            for (const Item item : added) sum += values.ItemValue(item, run);
            return sum / 2;  // they come when the treasure goes, about halfway through the rest
        };
    }
    return [](const OfferValues&, const RunView&) { return 0.0; };
}

// A treasure without a model is worth 0, which the greedy player still accepts when nothing better
// is offered.
double OfferValues::TreasureValue(Treasure treasure, const RunView& run) const {
    const auto found = treasures_.find(treasure);
    return found == treasures_.end() ? 0 : found->second(*this, run);
}

// Returns null for an unknown name and leaves the message to the caller. The content is read for
// greedy alone, during this call; the other two ignore it.
std::unique_ptr<SimulationPolicy> SimulationPolicy::Make(std::string_view name, const GameContent& content) {
    if (name == "random") {
        return std::make_unique<PlainPolicy>(
            "random", [](uint32_t seed) { return std::make_unique<RandomChooser>(seed); });
    }
    if (name == "first") {
        return std::make_unique<PlainPolicy>("first",
                                             [](uint32_t) { return std::make_unique<FirstChooser>(); });
    }
    if (name == "greedy") return std::make_unique<GreedyPolicy>(content);
    return nullptr;
}
