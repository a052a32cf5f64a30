/*
 * Turns the intro's JSON script into slot pictures and a list of steps, collecting every problem
 * it meets as a ContentError instead of stopping at the first. Read opens and parses the file,
 * then hands the JSON to Parse, which checks structure, names and slot numbers. Check is a
 * separate pass over the finished script that needs the loaded catalogues, because only they know
 * whether a named item or treasure has a record and a picture. Both passes report through the same
 * helper class.
 */
#include "presentation/IntroAnimationData.h"

#include "catalogue/ItemManager.h"
#include "catalogue/TreasureManager.h"

#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

// Reads single members and reports what is wrong with them. On a bad value the helpers return a
// neutral one, so the caller can go on and report further mistakes in the same run.
class Problems {
public:
    // Keeps a reference to the caller's list, which must outlive this object.
    explicit Problems(std::vector<ContentError>& errors) : errors_(errors) {}

    void Add(std::string record, std::string field, std::string message) {
        errors_.push_back(
            {IntroAnimationScript::kFileName, std::move(record), std::move(field), std::move(message)});
    }

    // Members an author may have misspelt are named, or they would be silently ignored.
    void RejectUnknownMembers(const nlohmann::json& entry, const std::string& record,
                              std::initializer_list<std::string_view> known) {
        // The entry has to be a JSON object, which the callers test first; an array would yield
        // its indexes as member names.
        for (const auto& [member, value] : entry.items()) {
            bool found = false;
            for (const std::string_view name : known) found = found || member == name;
            if (!found) Add(record, member, "unknown field");
        }
    }

    // An item or treasure by name; none when the member is absent or null. A name that is not
    // one is reported and read as none.
    template <typename E>
    E Name(const nlohmann::json& entry, const char* field, const std::string& record, const char* kind) {
        const auto it = entry.find(field);
        // Absent and null both mean "no picture" and are not errors.
        if (it == entry.end() || it->is_null()) return E::Null;
        if (it->is_string()) {
            const std::optional<E> value = ParseEnum<E>(it->get<std::string>());
            // The word "Null" written out is refused like an unknown name; leaving the member out
            // is the way to name nothing.
            if (value && *value != E::Null) return *value;
        }
        // dump() prints the value as JSON whatever its type, so a number such as 7 in place of a
        // name shows up in the message too.
        Add(record, field, std::string("unknown ") + kind + " name " + it->dump());
        return E::Null;
    }

    // A picture: an item or a treasure, not both (the item would hide the treasure for good).
    void Picture(const nlohmann::json& entry, const char* itemField, const char* treasureField,
                 const std::string& record, Item& item, Treasure& treasure) {
        item = Name<Item>(entry, itemField, record, "Item");
        treasure = Name<Treasure>(entry, treasureField, record, "Treasure");
        // The clash is only reported; both values stay in the output.
        if (item != Item::Null && treasure != Treasure::Null)
            Add(record, treasureField, std::string("names a treasure beside the item of ") + itemField);
    }

    // A record of `records` with a picture for `value`.
    template <typename Records, typename E>
    void HasPicture(const Records& records, E value, const std::string& record, const char* field,
                    const std::string& what) {
        // A missing record and a record without a picture get different messages, since they are
        // mended in different places.
        const auto found = records.find(value);
        if (found == records.end())
            Add(record, field, "no record for " + what);
        else if (found->second.Image.IsNone())
            Add(record, field, what + " has no picture");
    }

    // A slot number in [0, 14).
    std::optional<int> Slot(const nlohmann::json& entry, const char* field, const std::string& record) {
        const auto it = entry.find(field);
        // Unlike a picture, a slot is required, so absence is an error here; an explicit null
        // fails the integer test below.
        if (it == entry.end()) {
            Add(record, field, "missing");
            return std::nullopt;
        }
        // A number written as 3.0 is a floating-point value in the parser and is refused.
        if (!it->is_number_integer()) {
            Add(record, field, "expected a slot number, got " + it->dump());
            return std::nullopt;
        }
        // Read wide and range-checked before narrowing: 5000000000 is reported as out of range
        // instead of being cut down to some other int.
        const auto slot = it->get<long long>();
        if (slot < 0 || slot >= static_cast<long long>(IntroAnimationScript::kSlotCount)) {
            Add(record, field,
                "slot " + std::to_string(slot) + " is out of range (0 to " +
                    std::to_string(IntroAnimationScript::kSlotCount - 1) + ")");
            return std::nullopt;
        }
        return static_cast<int>(slot);
    }

private:
    std::vector<ContentError>& errors_;
};

std::string Position(const char* list, size_t index) {
    // Names a list entry in messages by its index from 0, as in "Slots[3]".
    return std::string(list) + "[" + std::to_string(index) + "]";
}

}  // namespace

IntroAnimationScript IntroAnimationScript::Read(const std::filesystem::path& folder,
                                                std::vector<ContentError>& errors) {
    std::ifstream in(folder / kFileName, std::ios::binary);
    // Failures come back as an empty script plus an entry in the list, so callers have to look at
    // the errors, not at the script, to know whether reading worked.
    if (!in) {
        errors.push_back({kFileName, "", "", "cannot open the file"});
        return {};
    }
    // The last argument turns exceptions off; broken JSON comes back as a discarded value, tested
    // next.
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded()) {
        errors.push_back({kFileName, "", "", "not valid JSON"});
        return {};
    }
    return Parse(root, errors);
}

IntroAnimationScript IntroAnimationScript::Parse(const nlohmann::json& root,
                                                 std::vector<ContentError>& errors) {
    IntroAnimationScript script;
    Problems problems(errors);
    if (!root.is_object()) {
        problems.Add("", "", R"(expected {"Slots": [...], "AnimationDatas": [...]})");
        return script;
    }
    problems.RejectUnknownMembers(root, "", {"Slots", "AnimationDatas"});

    const auto slots = root.find("Slots");
    // The length must match exactly, because the loop fills the fixed slot arrays by the same
    // index. The tests run left to right, so the iterator is not followed when the member is
    // missing. A bad list leaves the slots at their defaults, and the steps are still read.
    if (slots == root.end() || !slots->is_array() || slots->size() != kSlotCount) {
        problems.Add("", "Slots", "expected a list of " + std::to_string(kSlotCount) + " pictures");
    } else {
        for (size_t i = 0; i < kSlotCount; ++i) {
            const nlohmann::json& entry = (*slots)[i];
            const std::string record = Position("Slots", i);
            if (!entry.is_object()) {
                problems.Add(record, "", R"(expected {"Item": name} or {"Treasure": name})");
                // The slot keeps its default, and the remaining entries are still checked.
                continue;
            }
            problems.RejectUnknownMembers(entry, record, {"Item", "Treasure"});
            problems.Picture(entry, "Item", "Treasure", record, script.First_ShowItms[i],
                             script.First_ShowTreasures[i]);
            // Tests for the member, not for its value, so a misspelt name that Picture has already
            // reported does not get a second message.
            if (!entry.contains("Item") && !entry.contains("Treasure"))
                problems.Add(record, "", "shows nothing: name an Item or a Treasure");
        }
    }

    const auto steps = root.find("AnimationDatas");
    // An empty list is an error as well, since a script needs at least one step. The slots read so
    // far are returned with it.
    if (steps == root.end() || !steps->is_array() || steps->empty()) {
        problems.Add("", "AnimationDatas", "expected a list of at least one step");
        return script;
    }
    for (size_t i = 0; i < steps->size(); ++i) {
        const nlohmann::json& entry = (*steps)[i];
        const std::string record = Position("AnimationDatas", i);
        if (!entry.is_object()) {
            problems.Add(record, "", "expected a step object");
            continue;
        }
        problems.RejectUnknownMembers(entry, record,
                                      {"SelftIndex", "SelfChangeItem", "SelfChangeTreasure", "TargetIndex",
                                       "TargetChangeItem", "TargetChangeTreasure"});
        IntroAnimationData step;
        // Both slots and both pictures are read before any decision to skip, so one run lists
        // every mistake in the step.
        const std::optional<int> self = problems.Slot(entry, "SelftIndex", record);
        const std::optional<int> target = problems.Slot(entry, "TargetIndex", record);
        problems.Picture(entry, "SelfChangeItem", "SelfChangeTreasure", record, step.SelfChangeItem,
                         step.SelfChangeTreasure);
        problems.Picture(entry, "TargetChangeItem", "TargetChangeTreasure", record, step.TargetChangeItem,
                         step.TargetChangeTreasure);
        if (!self || !target) continue;  // a step without both slots cannot be played
        step.SelftIndex = *self;
        step.TargetIndex = *target;
        // Added only when complete; the script's steps stay in file order.
        script.AnimationDatas.push_back(step);
    }
    return script;
}

std::vector<ContentError> IntroAnimationScript::Check(const IntroAnimationScript& script,
                                                      const ItemManager& items,
                                                      const TreasureManager& treasures) {
    std::vector<ContentError> errors;
    Problems problems(errors);
    // Generic over the enum type, which selects the catalogue at compile time. Null means nothing
    // was named, so there is nothing to look up.
    const auto check = [&](const std::string& record, const char* field, auto value) {
        if (value == decltype(value)::Null) return;
        const std::string name(EnumName(value));
        if constexpr (std::is_same_v<decltype(value), Item>) {
            problems.HasPicture(items.ItemDatas, value, record, field, "item " + name);
        } else {
            problems.HasPicture(treasures.TreasureDatas, value, record, field, "treasure " + name);
        }
    };
    for (size_t i = 0; i < kSlotCount; ++i) {
        check(Position("Slots", i), "Item", script.First_ShowItms[i]);
        check(Position("Slots", i), "Treasure", script.First_ShowTreasures[i]);
    }
    for (size_t i = 0; i < script.AnimationDatas.size(); ++i) {
        const IntroAnimationData& step = script.AnimationDatas[i];
        // This is the index within the script; it equals the file's index as long as Parse skipped
        // no step.
        const std::string record = Position("AnimationDatas", i);
        check(record, "SelfChangeItem", step.SelfChangeItem);
        check(record, "SelfChangeTreasure", step.SelfChangeTreasure);
        check(record, "TargetChangeItem", step.TargetChangeItem);
        check(record, "TargetChangeTreasure", step.TargetChangeTreasure);
    }
    return errors;
}
