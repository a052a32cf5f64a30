#pragma once
// Drawing the distinct entries of an offer from per-rarity pools. Every position has a rarity,
// either fixed (a guaranteed rarity, a tax box) or drawn by weight; its entry is a uniform pick
// from that rarity's pool. A pick that is already in the offer is thrown away and the position
// drawn again, the weighted rarity included.
//
// The pools can hold fewer distinct entries than the positions that need them, and then that
// search would never end. Before drawing a position we check that it can still be filled: a
// fixed rarity needs a new entry in its pool, a weighted one a new entry in the pool of some
// rarity the draw can land on: one with a weight above 0, or, when every weight is 0, the first
// one (r = 0 then reaches the first running sum, so the draw always lands there). A position that cannot be
// filled is left out, so the offer comes out shorter. A generous cap on the attempts per position covers the
// one case the check cannot see (a rarity that is only reachable with a weight of 0).

#include <cstdint>
#include <map>
#include <vector>

#include "catalogue/RareWeights.h"
#include "rulecore/Enums.h"

class OfferDraw {
public:
    static constexpr int32_t kMaxAttemptsPerPosition = 1000;

    using ItemPools = std::map<ItemRare, std::vector<Item>>;
    using TreasurePools = std::map<ItemRare, std::vector<Treasure>>;

    // `fixedRarities` fill the first positions in order (at most `count`); the rest of the
    // `count` positions are drawn by `weights`.
    static std::vector<Item> Items(const ItemPools& pools, const std::vector<ItemRare>& fixedRarities,
                                   const RareWeights& weights, int32_t count);

    // Treasures the run owns are never offered: each owned identifier takes its first occurrence
    // out of the pool before the pick.
    static std::vector<Treasure> Treasures(const TreasurePools& pools, const std::vector<Treasure>& owned,
                                           const RareWeights& weights, int32_t count);
    static std::vector<Treasure> Treasures(const TreasurePools& pools, const std::vector<Treasure>& owned,
                                           ItemRare rare, int32_t count);
};
