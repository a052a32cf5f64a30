#include "tools/SimulationPolicy.h"

#include <algorithm>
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

// The numbers and item lists of one effect, by field name.
class FieldNumbers final : public FieldVisitor {
public:
    std::map<std::string, double, std::less<>> numbers;
    std::map<std::string, std::vector<Item>, std::less<>> lists;

    double Number(std::string_view name, double fallback = 0) const {
        const auto found = numbers.find(name);
        return found == numbers.end() ? fallback : found->second;
    }
    const std::vector<Item>& List(std::string_view name) const {
        static const std::vector<Item> none;
        const auto found = lists.find(name);
        return found == lists.end() ? none : found->second;
    }

protected:
    void VisitInt(std::string_view name, int32_t& value) override { numbers[std::string(name)] = value; }
    void VisitFloat(std::string_view name, float& value) override { numbers[std::string(name)] = value; }
    void VisitBool(std::string_view name, bool& value) override {
        numbers[std::string(name)] = value ? 1 : 0;
    }
    void VisitText(std::string_view, std::string&) override {}
    void VisitIntList(std::string_view, std::vector<int32_t>&) override {}
    void VisitFloatList(std::string_view, std::vector<float>&) override {}
    void VisitTextList(std::string_view, std::vector<std::string>&) override {}
    void VisitRange(std::string_view name, float& min, float& max) override {
        numbers[std::string(name)] = (min + max) / 2.0;
    }
    void VisitEnum(std::string_view name, const EnumCodec& codec, int32_t& value) override {
        if (&codec == &EnumCodecOf<Item>()) lists[std::string(name)] = {static_cast<Item>(value)};
    }
    void VisitEnumList(std::string_view name, const EnumCodec& codec, std::vector<int32_t>& values) override {
        if (&codec != &EnumCodecOf<Item>()) return;
        std::vector<Item>& list = lists[std::string(name)];
        for (const int32_t value : values) list.push_back(static_cast<Item>(value));
    }
    void VisitEnumMap(std::string_view name, const EnumCodec& keys, const EnumCodec* values,
                      std::vector<std::pair<int32_t, int32_t>>& entries) override {
        if (&keys != &EnumCodecOf<Item>()) return;
        std::vector<Item>& from = lists[std::string(name)];
        std::vector<Item>& to = lists[std::string(name) + ".values"];
        for (const auto& [key, value] : entries) {
            from.push_back(static_cast<Item>(key));
            if (values == &EnumCodecOf<Item>()) to.push_back(static_cast<Item>(value));
        }
    }
};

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
    explicit GreedyChooser(const OfferValues& values) : values_(values) {}

    ItemAnswer ChooseItem(const std::vector<Item>& offer) override {
        const StageGameData& run = StageGameManager::AccessGameData();
        const std::map<Item, int32_t> owned = CountOwned(run);
        const auto total = static_cast<int32_t>(run.HaveItems.size());
        double best = 0;
        std::optional<size_t> bestIndex;
        for (size_t i = 0; i < offer.size(); ++i) {
            const double value = values_.ItemValue(offer[i], owned, total);
            if (value > best) {
                best = value;
                bestIndex = i;
            }
        }
        // A weak offer is worth a token while the collection is small and every slot counts.
        const double weak = total < kVisibleSlots ? 2.0 : 0.05;
        if (best < weak && run.Spin_Item > 0) return {ItemAnswer::Kind::Redraw, 0};
        if (!bestIndex) return {};
        return {ItemAnswer::Kind::Take, *bestIndex};
    }

    std::optional<size_t> ChooseTreasure(const std::vector<Treasure>& offer) override {
        if (offer.empty()) return std::nullopt;
        const std::map<Item, int32_t> owned = CountOwned(StageGameManager::AccessGameData());
        size_t best = 0;
        for (size_t i = 1; i < offer.size(); ++i) {
            if (values_.TreasureValue(offer[i], owned) > values_.TreasureValue(offer[best], owned)) best = i;
        }
        return best;
    }

private:
    const OfferValues& values_;
};

// A player without knowledge of the content: only the chooser differs.
class PlainPolicy final : public SimulationPolicy {
public:
    using Make = std::function<std::unique_ptr<IOfferChooser>(uint32_t)>;
    PlainPolicy(std::string_view name, Make make) : name_(name), make_(std::move(make)) {}
    std::string_view Name() const override { return name_; }
    std::unique_ptr<IOfferChooser> Chooser(uint32_t seed) const override { return make_(seed); }

private:
    std::string_view name_;
    Make make_;
};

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
    const auto goldOf = [&](Item item) -> double {
        const auto found = content.Items.ItemDatas.find(item);
        return found == content.Items.ItemDatas.end() ? 0.0 : found->second.SpinGold;
    };
    const auto madeWorth = [&](const std::vector<Item>& made, bool oneOfThem) {
        double sum = 0;
        for (const Item item : made)
            sum += item == Item::SpinItem || item == Item::RemoveItem ? 1.0 : goldOf(item);
        if (oneOfThem && !made.empty()) sum /= static_cast<double>(made.size());
        return sum * kMadeItemWorth;
    };
    const auto every = [](double turns) { return 1.0 / std::max(1.0, turns); };

    for (const auto& [item, record] : content.Items.ItemDatas) {
        ItemModel model;
        model.gold = record.SpinGold;
        if (record.SpinEvent) {
            const FieldNumbers f = ReadNumbers(*record.SpinEvent);
            const std::string_view name = record.SpinEvent->ClassName();
            const auto partners = [&](std::string_view field, double each) {
                model.partners = f.List(field);
                model.perPartner = each;
            };
            const bool random = f.Number("RandomFlag") != 0;
            if (name == "SpinEvent_Near_Item_Gold") {
                partners("NearItems", f.Number("AddGold"));
            } else if (name == "SpinEvent_Near_Item_Near_Gold") {
                partners("NearItems", f.Number("PlusGold"));
            } else if (name == "SpinEvent_Near_Item_Near_Gold_Multiple") {
                partners("NearItems", (f.Number("GoldMultiple", 1) - 1) * 2);
            } else if (name == "SpinEvent_Near_Slot_Near_Gold_Multiple") {
                model.alone = 4 * f.Number("RandomPercent") / 100 * (f.Number("GoldMultiple", 1) - 1) * 1.5;
            } else if (name == "SpinEvent_Row_Item_Gold") {
                partners("Items", f.Number("AddGold"));
            } else if (name == "SpinEvent_Turn_PlusGold") {
                model.alone = f.Number("AddGold") * every(f.Number("Turn"));
            } else if (name == "SpinEvent_Add_Percent_Gold") {
                model.alone = f.Number("Percent") / 100 * f.Number("PlusGold");
            } else if (name == "SpinEvent_Inven_Item_Plus_Gold") {
                partners("InvenItems", f.Number("PlusGold"));
                model.adjacent = false;
            } else if (name == "SpinEvent_Add_RarePercent") {
                model.alone = (f.Number("MultipleValue", 1) - 1) * 0.5;
            } else if (name == "SpinEvent_AddItem") {
                model.alone = madeWorth(f.List("AddItems"), random) * every(f.Number("Turn"));
            } else if (name == "SpinEvent_AddItem_Turn_RemoveSelf") {
                model.alone = madeWorth(f.List("AddItems"), false) -
                              model.gold / std::max(1.0, f.Number("Remove_Turn"));
            } else if (name == "SpinEvent_Add_Percent_Item") {
                model.alone = madeWorth(f.List("AddItems"), random) * f.Number("Percent") / 100;
            } else if (name == "SpinEvent_Turn_ChangeItem") {
                model.alone = std::max(0.0, goldOf(f.List("ChangeItem").empty() ? Item::Coin
                                                                                : f.List("ChangeItem")[0]) -
                                                model.gold) *
                              every(f.Number("Turn")) * 3;
            } else if (name == "SpinEvent_Turn_RemoveSelf" ||
                       name == "SpinEvent_No_Near_Empty_Slot_RemoveSelf") {
                model.alone = -0.3 * model.gold;
            } else if (name == "SpinEvent_Change_Percent_Item") {
                const Item into = f.List("ChangeItem").empty() ? Item::Coin : f.List("ChangeItem")[0];
                model.alone = f.Number("Percent") / 100 * (goldOf(into) - model.gold) * 3;
            } else if (name == "SpinEvent_Change_Percent_Near_Item") {
                const Item into = f.List("ChangeItem").empty() ? Item::Coin : f.List("ChangeItem")[0];
                partners("NearItems", f.Number("Percent") / 100 * (goldOf(into) - 1) * 3);
            } else if (name == "SpinEvent_RemoveSelf_NearItem") {
                partners("NearItems", -model.gold);
            } else if (name == "SpinEvent_Remove_NearItem") {
                partners("RemoveItems", 0.5);
            } else if (name == "SpinEvent_Remove_NearItem_Turn_PlusItem") {
                partners("RemoveItems", 0.5);
                model.alone = madeWorth(f.List("AddItems"), false) * every(f.Number("Turn"));
            } else if (name == "SpinEvent_Remove_NearItem_And_PlusGold") {
                partners("RemoveItems", f.Number("Gold") - 1);
            } else if (name == "SpinEvent_Remove_NearItem_Add_Eternal_Gold") {
                partners("RemoveItems", f.Number("AddGold") * 3 - 1);
            } else if (name == "SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold") {
                partners("RemoveItems", f.Number("AddGold") * 3 * every(f.Number("Stack")) - 1);
            } else if (name == "SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column") {
                partners("RemoveItems", (f.Number("GoldMultiple", 1) - 1) * 4.5 - 1);
            } else if (name == "SpinEvent_Remove_NearItem_And_PlusItem") {
                partners("RemoveItems", madeWorth(f.List("PlusItems"), false) - 1);
            } else if (name == "SpinEvent_Remove_NearItem_And_Plus_Specific_Item") {
                partners("RemoveAndPlusItems", madeWorth(f.List("RemoveAndPlusItems.values"), true) - 1);
            } else if (name == "SpinEvent_Remove_NearItem_And_Random_Item") {
                partners("RemoveItems",
                         madeWorth(f.List("Add_ItemPercent"), true) * f.Number("AddCount", 1) - 1);
            } else if (name == "SpinEvent_Remove_NearItem_Stack_PlusItem") {
                partners("NearItems",
                         madeWorth(f.List("PlusItems"), f.Number("Plus_Randomg_Item_Flag") != 0) *
                                 every(f.Number("Stack")) -
                             1);
            } else if (name == "SpinEvent_Remove_NearItem_Stack_PlusGold") {
                partners("NearItems", f.Number("PlusGold") * every(f.Number("Stack")) - 1);
            } else if (name == "SpinEvent_Remove_NeraItem_Stack_PlusTreasure") {
                partners("NearItems", 3 * every(f.Number("Stack")) - 1);
            } else if (name == "SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold") {
                partners("NearRemoveItems", f.Number("Stack_Per_PlusGold") * 2 - 1);
            }
        }
        items_[item] = std::move(model);
    }
    for (const auto& [treasure, record] : content.Treasures.TreasureDatas) {
        TreasureModel model;
        model.rarity = ToInt(record.Rare);
        EffectReferences named;
        named.Add(record.SpinEvent.get());
        named.Add(record.DestroyEvent.get());
        model.named.assign(named.items.begin(), named.items.end());
        treasures_[treasure] = std::move(model);
    }
}

double OfferValues::ItemValue(Item item, const std::map<Item, int32_t>& owned, int32_t ownedCount) const {
    const auto found = items_.find(item);
    if (found == items_.end()) return 0;
    const ItemModel& model = found->second;
    const auto count = [&](Item of) {
        const auto entry = owned.find(of);
        return entry == owned.end() ? 0 : entry->second;
    };
    double value = model.gold + model.alone;
    for (const Item partner : model.partners) {
        value += model.perPartner * count(partner) * (model.adjacent ? kNeighbourChance : 1.0);
    }
    // The owned items that name this one gain by it.
    for (const auto& [other, copies] : owned) {
        const auto entry = items_.find(other);
        if (entry == items_.end()) continue;
        const ItemModel& theirs = entry->second;
        if (std::find(theirs.partners.begin(), theirs.partners.end(), item) == theirs.partners.end())
            continue;
        value += theirs.perPartner * copies * (theirs.adjacent ? kNeighbourChance : 1.0);
    }
    // Beyond the visible slots a new item shows only in its share of the spins, and pushes an
    // average owned item off the grid in the others.
    const double after = ownedCount + 1;
    if (after <= kVisibleSlots) return value;
    double mean = 0;
    for (const auto& [other, copies] : owned) {
        const auto entry = items_.find(other);
        if (entry != items_.end()) mean += (entry->second.gold + entry->second.alone) * copies;
    }
    mean /= std::max(1, ownedCount);
    return kVisibleSlots * (value - mean) / after;
}

double OfferValues::TreasureValue(Treasure treasure, const std::map<Item, int32_t>& owned) const {
    const auto found = treasures_.find(treasure);
    if (found == treasures_.end()) return 0;
    const TreasureModel& model = found->second;
    double value = 2.0 * model.rarity;
    if (model.named.empty()) return value + 1;
    for (const Item item : model.named) {
        const auto entry = owned.find(item);
        if (entry != owned.end()) value += 0.5 * entry->second;
    }
    return value;
}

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
