#pragma once
// How an authored description is read: the text is cut at every "[" and "]" (they need not pair
// up), and each piece is classified by its own content, in this order: exactly "Gold" is gold,
// a piece containing "Rare" names a rarity, else one containing "Item" an item, else one
// containing "Treasure" a treasure; anything else is plain text. A token's name is the piece
// without its first "_"-separated part ("Item_Wood_Box" names "Wood_Box"). The description
// builder expands the pieces; the content check reads which items a description links.

#include <string_view>
#include <vector>

struct DescriptionPiece {
    enum class Kind { Text, Gold, Rarity, Item, Treasure };
    Kind kind = Kind::Text;
    std::string_view text;  // the whole piece
    std::string_view name;  // a token's name; empty for text and gold
};

// The pieces in order; they view `description`, which must outlive them.
std::vector<DescriptionPiece> SplitDescription(std::string_view description);
