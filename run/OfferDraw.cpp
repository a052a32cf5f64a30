/*
 * Builds offers of distinct items or treasures, position by position. A position is drawn either
 * from a fixed rarity or from a rarity picked by weight, and both ways first check that something
 * new can be found, then draw and reject repeats up to a fixed number of attempts. The growing
 * offer is the only state passed between positions. A position that finds nothing is left out, so
 * callers can get fewer entries than they asked for.
 */
#include "run/OfferDraw.h"

#include <algorithm>

#include "run/MathSystem.h"

namespace {

template <typename T>
bool Contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The pool of a rarity with one occurrence of every excluded entry taken out.
template <typename T>
std::vector<T> Candidates(const std::map<ItemRare, std::vector<T>>& pools, ItemRare rare,
                          const std::vector<T>& excluded) {
    const auto found = pools.find(rare);
    if (found == pools.end()) return {};
    std::vector<T> candidates = found->second;
    // One copy goes per exclusion: a pool of A, A, B with A excluded leaves A, B, so A can still
    // be offered.
    for (const T value : excluded) {
        const auto at = std::find(candidates.begin(), candidates.end(), value);
        if (at != candidates.end()) candidates.erase(at);
    }
    return candidates;
}

template <typename T>
bool HasNew(const std::vector<T>& candidates, const std::vector<T>& offer) {
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](T value) { return !Contains(offer, value); });
}

template <typename T>
void DrawFixed(const std::map<ItemRare, std::vector<T>>& pools, const std::vector<T>& excluded, ItemRare rare,
               std::vector<T>& offer) {
    const std::vector<T> candidates = Candidates(pools, rare, excluded);
    // Without this check, an exhausted rarity would spend every attempt and its draws for nothing.
    if (!HasNew(candidates, offer)) return;
    for (int32_t attempt = 0; attempt < OfferDraw::kMaxAttemptsPerPosition; ++attempt) {
        const T pick = MathSystem::GetRandom(candidates);
        if (Contains(offer, pick)) continue;
        offer.push_back(pick);
        return;
    }
}

// Whether the weighted draw can land on the rarity of `entry`: any rarity with a weight above 0,
// and, when no weight is above 0, the first one, since r = 0 then reaches the first running sum.
bool Reachable(const RareWeights& weights, const RareWeights::value_type& entry) {
    if (entry.second > 0) return true;
    const bool anyPositive =
        std::any_of(weights.begin(), weights.end(), [](const auto& other) { return other.second > 0; });
    // Compares addresses, so `entry` must refer to the element inside `weights`; a copy would
    // never match.
    return !anyPositive && &entry == &weights.front();
}

template <typename T>
void DrawWeighted(const std::map<ItemRare, std::vector<T>>& pools, const std::vector<T>& excluded,
                  const RareWeights& weights, std::vector<T>& offer) {
    // One reachable rarity with a new entry is enough. It does not promise success: the attempts
    // below can still all miss.
    const bool fillable = std::any_of(weights.begin(), weights.end(), [&](const auto& entry) {
        return Reachable(weights, entry) && HasNew(Candidates(pools, entry.first, excluded), offer);
    });
    if (!fillable) return;
    for (int32_t attempt = 0; attempt < OfferDraw::kMaxAttemptsPerPosition; ++attempt) {
        // The rarity is drawn afresh on each attempt, so a retry can leave a rarity that is empty
        // or already fully offered.
        const ItemRare rare = MathSystem::GetRandomValue(weights);
        const std::vector<T> candidates = Candidates(pools, rare, excluded);
        if (candidates.empty()) continue;
        const T pick = MathSystem::GetRandom(candidates);
        if (Contains(offer, pick)) continue;
        offer.push_back(pick);
        return;
    }
}

}  // namespace

std::vector<Item> OfferDraw::Items(const ItemPools& pools, const std::vector<ItemRare>& fixedRarities,
                                   const RareWeights& weights, int32_t count) {
    std::vector<Item> offer;
    const std::vector<Item> nothingExcluded;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    // With 2 fixed rarities, count 3 gives 2 fixed positions and 1 weighted, count 1 only the
    // first fixed one.
    const auto fixed = std::min<size_t>(fixedRarities.size(), static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < fixed; ++i) DrawFixed(pools, nothingExcluded, fixedRarities[i], offer);
    // Starts from the number of fixed positions, not from the offer's size, so a fixed position
    // left empty is not made up by a weighted draw.
    for (int32_t i = static_cast<int32_t>(fixed); i < count; ++i) {
        DrawWeighted(pools, nothingExcluded, weights, offer);
    }
    return offer;
}

std::vector<Treasure> OfferDraw::Treasures(const TreasurePools& pools, const std::vector<Treasure>& owned,
                                           const RareWeights& weights, int32_t count) {
    std::vector<Treasure> offer;
    // Owned treasures are excluded from the pools, while repeats within the offer are rejected
    // during the draw.
    for (int32_t i = 0; i < count; ++i) DrawWeighted(pools, owned, weights, offer);
    return offer;
}

std::vector<Treasure> OfferDraw::Treasures(const TreasurePools& pools, const std::vector<Treasure>& owned,
                                           ItemRare rare, int32_t count) {
    std::vector<Treasure> offer;
    // With 2 new treasures left in the rarity and count 3, the last position adds nothing.
    for (int32_t i = 0; i < count; ++i) DrawFixed(pools, owned, rare, offer);
    return offer;
}
