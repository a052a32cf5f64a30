#pragma once
// The title's demonstration as its authors write it (content/intro_animation.json): what the 14
// picture slots on the title show first, and the steps in which two of them shake and turn into
// something else.
//
//     {"Slots": [{"Item": "Pig"}, {"Item": "Butcher"}, {"Treasure": "Treasure_Map"}, ...],   14 of them
//      "AnimationDatas": [
//        {"SelftIndex": 1, "TargetIndex": 0, "TargetChangeItem": "Meat"},
//        {"SelftIndex": 2, "SelfChangeItem": "Wood_Box", "TargetIndex": 3, "TargetChangeItem": "Key"},
//        ...]}
//
// A slot shows an item or a treasure (one of the two). A step names the slot that changes itself
// (`SelftIndex`) and another one (`TargetIndex`), each with its new picture: an item, a treasure,
// or neither (the slot only shakes). Slots count from 0, left to right along the top row, then the
// bottom row.

#include "catalogue/ContentError.h"
#include "rulecore/Enums.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

class ItemManager;
class TreasureManager;

// One step of the demonstration. The four change fields start at none (Null).
struct IntroAnimationData {
    int SelftIndex = 0;
    Item SelfChangeItem = Item::Null;
    Treasure SelfChangeTreasure = Treasure::Null;
    int TargetIndex = 0;
    Item TargetChangeItem = Item::Null;
    Treasure TargetChangeTreasure = Treasure::Null;
};

struct IntroAnimationScript {
    static constexpr const char* kFileName = "intro_animation.json";
    static constexpr size_t kSlotCount = 14;

    std::array<Item, kSlotCount> First_ShowItms = Nulls<Item>();
    std::array<Treasure, kSlotCount> First_ShowTreasures = Nulls<Treasure>();
    std::vector<IntroAnimationData> AnimationDatas;

    // Reads the file of a content folder. Never throws: every problem is appended with its place
    // ("intro_animation.json: AnimationDatas[3]: TargetIndex: ..."), and what could be read is
    // kept (a step with a slot out of range is left out, an unknown name stays none).
    static IntroAnimationScript Read(const std::filesystem::path& folder, std::vector<ContentError>& errors);
    static IntroAnimationScript Parse(const nlohmann::json& root, std::vector<ContentError>& errors);

    // Names that the catalogues have no record for, or whose record has no picture: the slot
    // would show nothing.
    static std::vector<ContentError> Check(const IntroAnimationScript& script, const ItemManager& items,
                                           const TreasureManager& treasures);

private:
    template <typename E>
    static constexpr std::array<E, kSlotCount> Nulls() {
        std::array<E, kSlotCount> none{};
        none.fill(E::Null);
        return none;
    }
};
