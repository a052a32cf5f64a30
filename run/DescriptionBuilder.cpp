/*
 * Turns an authored description into rich text in one pass. SplitDescription cuts the text into
 * pieces, AppendPiece picks a helper by the kind of each piece, and every helper appends to the
 * same output string, so the result keeps the authored order. An unknown name affects its own
 * piece only; the rest of the description is still built.
 */
#include "run/DescriptionBuilder.h"

#include <optional>

#include "catalogue/DescriptionExpander.h"
#include "catalogue/DescriptionTokens.h"
#include "catalogue/ItemData.h"
#include "engine/core/Log.h"
#include "rulecore/Enums.h"

namespace {

constexpr std::string_view kIdErrorText = "Item_ID_ERROR";

void AppendRarity(std::string& out, std::string_view name) {
    const std::optional<ItemRare> rare = ParseEnum<ItemRare>(name);
    // Leaving before the opening tag is written keeps the colour tags paired.
    if (!rare) return;
    out += "<color=#";
    out += ItemData::GetRareColor(*rare).Hex();
    out += ">";
    out += ItemData::GetRareStr(*rare);
    out += "</color>";
}

// The picture of an item or treasure, wrapped in a link named after it. The closing size tag is
// written even without the opening one; the text renderer drops a closing tag with nothing open.
template <typename E>
void AppendLinkedSprite(std::string& out, E identifier, bool sizeFlag) {
    const std::string_view name = EnumName(identifier);
    if (sizeFlag) out += SizeUpStr;
    out += "<link=";
    out += name;
    // The link carries the enum name and the picture the result of SpriteName; the two need not be
    // equal.
    out += "><sprite name=\"";
    out += SpriteName(identifier);
    out += "\"></link></size>";
}

// E limits the lookup to one enum, so a treasure name in an Item piece counts as unknown unless
// Item has that name too.
template <typename E>
void AppendIdentifier(std::string& out, std::string_view name, bool sizeFlag, std::string_view warning) {
    const std::optional<E> identifier = ParseEnum<E>(name);
    if (!identifier) {
        engine::LogWarning(std::string(warning) + std::string(name));
        out += kIdErrorText;
        return;
    }
    AppendLinkedSprite(out, *identifier, sizeFlag);
}

void AppendPiece(std::string& out, const DescriptionPiece& piece, bool sizeFlag) {
    using Kind = DescriptionPiece::Kind;
    switch (piece.kind) {
        case Kind::Gold:
            out += "골드";
            break;
        case Kind::Rarity:
            AppendRarity(out, piece.name);
            break;
        case Kind::Item:
            AppendIdentifier<Item>(out, piece.name, sizeFlag, "Item ID ERROR : ");
            break;
        case Kind::Treasure:
            AppendIdentifier<Treasure>(out, piece.name, sizeFlag, "Treasure ID ERROR : ");
            break;
        case Kind::Text:
            out += piece.text;
            break;
    }
}

}  // namespace

std::string CombineDescription(std::string_view description, bool SizeFlag) {
    std::string result;
    // Only a starting capacity, since tags can be longer than their tokens; the string still grows
    // if needed.
    result.reserve(description.size() * 2);
    for (const DescriptionPiece& piece : SplitDescription(description)) AppendPiece(result, piece, SizeFlag);
    return result;
}

void InstallDescriptionBuilder() {
    SetDescriptionExpander(&CombineDescription);
}
