#pragma once
// How an item or treasure looks on the machine: cream tiles edged in the rarity colour of the
// catalogue, and the small counters in the tile's corners.

#include "catalogue/Enums.h"
#include "engine/media/Color.h"

namespace SlotLook {

constexpr float kTileSize = 184.0f;  // a slot is 200 units from the next; the rest is the gap
constexpr float kTileRadius = 30.0f;
constexpr float kRareEdgeWidth = 7.0f;
constexpr float kCounterSize = 38.0f;

// The catalogue's rarity colour as an edge (the lowest rarity's black as a soft brown line).
engine::Color RareEdge(ItemRare rare);

}  // namespace SlotLook
