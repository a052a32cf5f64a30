#include "rulecore/Enums.h"

namespace {

template <typename E>
std::vector<std::pair<int32_t, std::string_view>> ToPairs() {
    std::vector<std::pair<int32_t, std::string_view>> pairs;
    for (const EnumEntry<E>& entry : EnumEntries<E>()) pairs.emplace_back(ToInt(entry.value), entry.name);
    return pairs;
}

template <typename E>
std::string MakeSpriteName(E value) {
    return std::to_string(ToInt(value)) + "_" + std::string(EnumName(value));
}

}  // namespace

std::string SpriteName(Item item) {
    return MakeSpriteName(item);
}

std::string SpriteName(Treasure treasure) {
    return MakeSpriteName(treasure);
}

std::vector<EnumTable> AllEnumTables() {
#define REELDEBT_ENUM_TABLE(Type, LIST) {EnumTypeName<Type>(), ToPairs<Type>()},
    return {REELDEBT_GAME_ENUMS(REELDEBT_ENUM_TABLE)};
#undef REELDEBT_ENUM_TABLE
}
