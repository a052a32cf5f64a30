/*
 * Checks the tables that tie enum values to their names, which parsing, naming and sprite lookup
 * all depend on. Uniqueness is tested over all tables through their untyped form, while the round
 * trip from name to value and back is tested for Item. The remaining tests pin sizes, identifier
 * gaps and exact spellings, so adding or renaming an entry means updating them.
 */
#include "rulecore/Enums.h"

#include <gtest/gtest.h>

#include <set>

TEST(Enums, EveryNameRoundTripsAndValuesAreUnique) {
    for (const EnumTable& table : AllEnumTables()) {
        // The sets start afresh for each table, because different enums may share numbers and
        // names. An insert reports false in its second field when the entry was already there.
        std::set<int32_t> values;
        std::set<std::string_view> names;
        for (const auto& [value, name] : table.entries) {
            EXPECT_TRUE(values.insert(value).second) << table.typeName << " repeats " << value;
            EXPECT_TRUE(names.insert(name).second) << table.typeName << " repeats " << name;
        }
    }
    for (const EnumEntry<Item>& entry : EnumEntries<Item>()) {
        EXPECT_EQ(ParseEnum<Item>(entry.name), entry.value);
        EXPECT_EQ(EnumName(entry.value), entry.name);
    }
}

TEST(Enums, TablesHaveTheirSizesAndGaps) {
    EXPECT_EQ(EnumEntries<Item>().size(), 164u);
    EXPECT_EQ(EnumEntries<Treasure>().size(), 81u);
    EXPECT_EQ(AllEnumTables().size(), 18u);
    // Identifier blocks: the last of each block exists, the next value does not.
    for (int32_t last : {56, 1055, 2033, 3012, 10002}) {
        EXPECT_TRUE(IsKnownEnumValue<Item>(last)) << last;
        EXPECT_FALSE(IsKnownEnumValue<Item>(last + 1)) << last + 1;
    }
    for (int32_t last : {40, 1019, 2012, 3005}) {
        EXPECT_TRUE(IsKnownEnumValue<Treasure>(last)) << last;
        EXPECT_FALSE(IsKnownEnumValue<Treasure>(last + 1)) << last + 1;
    }
}

TEST(Enums, ParsingIsExactAndCaseSensitive) {
    EXPECT_EQ(ParseEnum<Item>("Wood_Box"), Item::Wood_Box);
    EXPECT_EQ(ParseEnum<Item>("wood_box"), std::nullopt);
    EXPECT_EQ(ParseEnum<Item>("WoodBox"), std::nullopt);
    EXPECT_EQ(ParseEnum<Item>("Wood_Box "), std::nullopt);
    // These spellings are the identifiers themselves, and parsing matches them letter by letter,
    // so a corrected spelling would no longer be found.
    EXPECT_EQ(ParseEnum<Treasure>("Mgaic_TextBook"), Treasure::Mgaic_TextBook);
    EXPECT_EQ(ParseEnum<Quest>("Destory_Potion"), Quest::Destory_Potion);
    EXPECT_EQ(ParseEnum<SpinEvent>("Remove_NearItem_And_Plus_Random_Item"),
              SpinEvent::Remove_NearItem_And_Plus_Random_Item);
}

// Because zero is Coin, a zero-initialised Item is a real item. Absence has to be written as Null.
TEST(Enums, NullIsMinusOneAndCoinIsARealItem) {
    EXPECT_EQ(ToInt(Item::Null), -1);
    EXPECT_EQ(ToInt(Item::Coin), 0);
    EXPECT_EQ(ToInt(Treasure::Null), -1);
    EXPECT_EQ(ToInt(TreasureSpinEvent::Null), -1);
    EXPECT_EQ(EnumName(ItemKind::Hunt), "Hunt");
    EXPECT_EQ(ToInt(ItemKind::Hunt), 18);
}

// A sprite name is the numeric value, an underscore and the enumerator name, so changing either
// part changes the sprite that is looked up.
TEST(Enums, SpriteNames) {
    EXPECT_EQ(SpriteName(Item::SpinItem), "10000_SpinItem");
    EXPECT_EQ(SpriteName(Item::RemoveItem), "10001_RemoveItem");
    EXPECT_EQ(SpriteName(Item::Coin), "0_Coin");
    EXPECT_EQ(SpriteName(Treasure::Hunt_Team), "3005_Hunt_Team");
}
