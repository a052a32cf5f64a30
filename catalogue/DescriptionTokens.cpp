/*
 * Cuts a description at its brackets in one pass and classifies each piece independently of its
 * neighbours.
 */
#include "catalogue/DescriptionTokens.h"

namespace {

// A piece without "_" names the empty text.
std::string_view TokenName(std::string_view piece) {
    const size_t underscore = piece.find('_');
    return underscore == std::string_view::npos ? std::string_view() : piece.substr(underscore + 1);
}

DescriptionPiece Classify(std::string_view piece) {
    using Kind = DescriptionPiece::Kind;
    const auto has = [&](std::string_view word) { return piece.find(word) != std::string_view::npos; };
    if (piece == "Gold") return {Kind::Gold, piece, {}};
    // The order decides mixed pieces: "Rare_Item" is a rarity named "Item".
    if (has("Rare")) return {Kind::Rarity, piece, TokenName(piece)};
    if (has("Item")) return {Kind::Item, piece, TokenName(piece)};
    if (has("Treasure")) return {Kind::Treasure, piece, TokenName(piece)};
    return {Kind::Text, piece, {}};
}

}  // namespace

std::vector<DescriptionPiece> SplitDescription(std::string_view description) {
    std::vector<DescriptionPiece> pieces;
    size_t begin = 0;
    // Empty pieces are kept: "[Gold]" gives an empty text, the gold mark and another empty text,
    // and an empty description gives one empty text.
    while (true) {
        const size_t cut = description.find_first_of("[]", begin);
        pieces.push_back(
            Classify(description.substr(begin, cut == std::string_view::npos ? cut : cut - begin)));
        if (cut == std::string_view::npos) break;
        begin = cut + 1;
    }
    return pieces;
}
