#include "presentation/SlotLook.h"

#include "catalogue/ItemData.h"

namespace SlotLook {

engine::Color RareEdge(ItemRare rare) {
    const RgbColor color = ItemData::GetRareColor(rare);
    // Black is the catalogue's "no colour" of the plain rarity: on cream it reads as a soft line.
    if (color == RgbColor{}) return engine::Color::Hex(0xB89868);
    return {color.r, color.g, color.b, 255};
}

std::string KindLabel(ItemKind kind) {
    if (kind == ItemKind::Hunt) return "사냥";
    return std::string(ItemData::GetKindStr(kind));
}

}  // namespace SlotLook
