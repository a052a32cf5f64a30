#pragma once
// How an item or treasure looks on the machine: cream tiles edged in the rarity colour of the
// catalogue, and the small counters in the tile's corners.

#include "engine/media/Color.h"
#include "engine/media/Geometry.h"
#include "rulecore/Enums.h"

#include <string>

namespace SlotLook {

constexpr float kTileSize = 184.0f;  // a slot is 200 units from the next; the rest is the gap
constexpr float kTileRadius = 30.0f;
constexpr float kRareEdgeWidth = 7.0f;
constexpr float kCounterSize = 38.0f;
// The colour emoji's strike is 136 x 128 pixels with mip levels of a half and a quarter. Pictures
// sized to it are copied 1:1 at the reference width (and from a level at half or quarter of it),
// which the software renderer does many times faster than a scaled copy.
constexpr engine::Vec2 kPictureSize{136.0f, 128.0f};
constexpr engine::Vec2 kSmallPictureSize{68.0f, 64.0f};

// The catalogue's rarity colour as an edge (the lowest rarity's black as a soft tan line).
engine::Color RareEdge(ItemRare rare);

// The word shown beside a family's picture: the catalogue's text, and for the hunters (whose
// catalogue text is empty) "사냥", so no picture stands there without a word.
std::string KindLabel(ItemKind kind);

}  // namespace SlotLook
