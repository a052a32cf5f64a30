#pragma once
// Relative weights per rarity in authored order. The weighted pick walks the entries in this
// order and a draw of exactly a running sum falls on the earlier key, so the order is data and
// a sorted map would change results.

#include <optional>
#include <utility>
#include <vector>

#include "rulecore/Enums.h"

using RareWeights = std::vector<std::pair<ItemRare, float>>;

// The weight of `rare`, if the map has it.
inline std::optional<float> FindRareWeight(const RareWeights& weights, ItemRare rare) {
    for (const auto& [key, weight] : weights) {
        if (key == rare) return weight;
    }
    return std::nullopt;
}
