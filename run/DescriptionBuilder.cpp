#include "run/DescriptionBuilder.h"

#include <optional>

#include "catalogue/DescriptionExpander.h"
#include "catalogue/ItemData.h"
#include "engine/core/Log.h"
#include "rulecore/Enums.h"

namespace {

constexpr std::string_view kIdErrorText = "Item_ID_ERROR";

// "Item_Wood_Box" names "Wood_Box": the piece without its first "_"-separated part. A piece
// without "_" names the empty text.
std::string_view TokenName(std::string_view piece) {
    const size_t underscore = piece.find('_');
    return underscore == std::string_view::npos ? std::string_view() : piece.substr(underscore + 1);
}

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

void AppendRarity(std::string& out, std::string_view name) {
    const std::optional<ItemRare> rare = ParseEnum<ItemRare>(name);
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
    out += "><sprite name=\"";
    out += SpriteName(identifier);
    out += "\"></link></size>";
}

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

void AppendPiece(std::string& out, std::string_view piece, bool sizeFlag) {
    if (piece == "Gold") {
        out += "골드";
    } else if (Contains(piece, "Rare")) {
        AppendRarity(out, TokenName(piece));
    } else if (Contains(piece, "Item")) {
        AppendIdentifier<Item>(out, TokenName(piece), sizeFlag, "Item ID ERROR : ");
    } else if (Contains(piece, "Treasure")) {
        AppendIdentifier<Treasure>(out, TokenName(piece), sizeFlag, "Treasure ID ERROR : ");
    } else {
        out += piece;
    }
}

}  // namespace

std::string CombineDescription(std::string_view description, bool SizeFlag) {
    std::string result;
    result.reserve(description.size() * 2);
    // "[" and "]" both just cut the text; they need not pair up.
    size_t begin = 0;
    while (true) {
        const size_t cut = description.find_first_of("[]", begin);
        AppendPiece(result, description.substr(begin, cut - begin), SizeFlag);
        if (cut == std::string_view::npos) break;
        begin = cut + 1;
    }
    return result;
}

void InstallDescriptionBuilder() {
    SetDescriptionExpander(&CombineDescription);
}
