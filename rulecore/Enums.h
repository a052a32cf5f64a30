#pragma once
// The game's vocabulary. Values are stored in saves and server records and names are
// matched in authored texts, so neither may ever change.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class Item : int32_t {
    Null = -1,
    Coin = 0,
    Adventurer = 1,
    Slime = 2,
    Key = 3,
    Wood_Box = 4,
    Xenaris_Bless = 5,
    Meat = 6,
    Beer = 7,
    Wood = 8,
    Wood_Spirit = 9,
    Xenaris_Curse = 10,
    Fairy = 11,
    Bless = 12,
    Dragon_Egg = 13,
    Black_Rock = 14,
    Wood_Trap = 15,
    Phoenix = 16,
    Butcher = 17,
    Pig = 18,
    Guard = 19,
    Grave = 20,
    Maid = 21,
    Convent = 22,
    Herb = 23,
    Half_Elf = 24,
    Egg = 25,
    Apple = 26,
    Lizard_Tail = 27,
    Prayer = 28,
    Fish_Man = 29,
    Dungeon = 30,
    Mermaid = 31,
    Emerald_Turtle = 32,
    Alligator = 33,
    Fire_Fish = 34,
    Bait = 35,
    Priest = 36,
    Magician = 37,
    Magic_Rock = 38,
    Heretic = 39,
    Imp = 40,
    Vampire_Essence = 41,
    Seducation_Adventurer = 42,
    Seducation_Priest = 43,
    Seducation_Magician = 44,
    Lower_Angel = 45,
    Believer = 46,
    Lower_Magician = 47,
    Alchemist_Coin = 48,
    Alchemist_Book = 49,
    Anti_Magic_Member = 50,
    Hunter = 51,
    Hi_Potion = 52,
    Ghost = 53,
    Mandragora = 54,
    Unicon = 55,
    Machine_Slime = 56,
    Great_Bless = 1000,
    Agnex_Curse = 1001,
    Dragon_Cub = 1002,
    Bronze_Box = 1003,
    Echidna_Curse = 1004,
    Grand_Spirit = 1005,
    Thief = 1006,
    Goblin = 1007,
    Pub_Manager = 1008,
    Cemetory = 1009,
    Abbot = 1010,
    Undead = 1011,
    Knight = 1012,
    Gatherer = 1013,
    Agnex_Bless = 1014,
    Echidna_Bless = 1015,
    Gold_Dragon_Egg = 1016,
    FireBall = 1017,
    Dwarf = 1018,
    Elf = 1019,
    Meat_Mania = 1020,
    Potion_Merchant = 1021,
    Sea_Hunter = 1022,
    Wolf = 1023,
    Sapphire_Turtle = 1024,
    Ice_Fish = 1025,
    Siren = 1026,
    IceBall = 1027,
    Demon_Worshiper = 1028,
    Gargoyle = 1029,
    Vampire = 1030,
    Succubus = 1031,
    Middle_Angel = 1032,
    Inquisitor = 1033,
    Church = 1034,
    Higher_Magician = 1035,
    Magic_School = 1036,
    White_Deer = 1037,
    Alchemist_Disciple = 1038,
    Silver = 1039,
    Sage_Rock = 1040,
    Black_Magician = 1041,
    Anti_Magic_Organization = 1042,
    Veteran_Hunter = 1043,
    Animal_Trainer = 1044,
    Dark_Potion = 1045,
    Mana_Potion = 1046,
    Speed_Potion = 1047,
    Gold_Potion = 1048,
    Dark_Ball = 1049,
    Kraken_Wood_Box = 1050,
    Belzebub = 1051,
    Necromancer = 1052,
    Undead_Dragon_Cub = 1053,
    Machine_Spider = 1054,
    Machine_Factory = 1055,
    Alter = 2000,
    Skeleton = 2001,
    Lord = 2002,
    Knight_Champion = 2003,
    Ork = 2004,
    Lulita_Bless = 2005,
    ArchBishop = 2006,
    Dragon = 2007,
    Gold_Dragon_Cub = 2008,
    Elder_Elf = 2009,
    Chef = 2010,
    Giant_Fish = 2011,
    Blood_Shark = 2012,
    Pirates = 2013,
    Magician_Book = 2014,
    Lulita_Curse = 2015,
    Vision_Golem = 2016,
    Gold_Box = 2017,
    Knight_Barrack = 2018,
    Mimic = 2019,
    Demon_Religion = 2020,
    Undead_Dragon = 2021,
    Mammon = 2022,
    Gold = 2023,
    Gabriel = 2024,
    Lucifer = 2025,
    Cross = 2026,
    Shabby_Magician = 2027,
    Hands_Hunter = 2028,
    Kraken_Bronze_Box = 2029,
    Chaos_Potion = 2030,
    Griffon = 2031,
    Thunder_Bolt = 2032,
    Machine_Golem = 2033,
    King = 3000,
    Ork_King = 3001,
    Gain_Bless = 3002,
    Hades = 3003,
    Giant_Turtle = 3004,
    Kraken = 3005,
    Gain_Curse = 3006,
    Legend_Adventurer = 3007,
    Dia_Box = 3008,
    Mikael = 3009,
    Alchemist = 3010,
    Great_Magician = 3011,
    Light_Goddess = 3012,
    SpinItem = 10000,
    RemoveItem = 10001,
    SpaceItem = 10002,
};

enum class Treasure : int32_t {
    Null = -1,
    Xenaris = 0,
    Bandits = 1,
    Fairy_Shoes = 2,
    Guard_Head = 3,
    Slime_Kill_Quest = 4,
    Lucky_Coin = 5,
    Wood_Spirit_Kill_Quest = 6,
    Trader = 7,
    Resurrection = 8,
    Guild_Bank = 9,
    Monster_Collect = 10,
    Antique_Collector = 11,
    Frying_Pan = 12,
    Treasure_Map = 13,
    Nun = 14,
    Butcher_Knife = 15,
    Heavy_Drunk = 16,
    Trash_Bag = 17,
    Demon_Mark = 18,
    Explorer_Compass = 19,
    C_Guild_Badge = 20,
    Time_Magician = 21,
    GraveKeeper = 22,
    TrashCan = 23,
    Believer_Prayer = 24,
    Miner = 25,
    Old_Elf = 26,
    Alchemist_Rock = 27,
    Maid_Chief = 28,
    Bonus = 29,
    Sea = 30,
    Guild_SafeRule = 31,
    Vampire_Lord = 32,
    Evangelist = 33,
    Bishop = 34,
    Mgaic_TextBook = 35,
    Practice_Magic_Cane = 36,
    Black_Magic_Offering = 37,
    Anti_Magic_Emblem = 38,
    Sleep_Anesthesia_Gun = 39,
    Machine_Parts = 40,
    Goblin_Kill_Quest = 1000,
    Stone_Statues = 1001,
    Rich_MagicBook = 1002,
    Human_Hunter = 1003,
    Elder_Dragon = 1004,
    Witch = 1005,
    Trahs_Collection_Box = 1006,
    Magic_Key = 1007,
    Fire_Pit = 1008,
    Novice_Magician_Cane = 1009,
    Alchemist_Magic_Mark = 1010,
    B_Guild_Badge = 1011,
    Charm_Ring = 1012,
    Elixir = 1013,
    Gold_Fish = 1014,
    Bible = 1015,
    Gold_Neckless = 1016,
    Jewel_Box = 1017,
    Anti_Magic_Leader = 1018,
    Hunt_Emblem = 1019,
    Rich = 2000,
    Castle = 2001,
    Monster_Hunter = 2002,
    Question_Box = 2003,
    Dragon_Trainer = 2004,
    Ancient_Ruins = 2005,
    Undead_Pig = 2006,
    Nobility = 2007,
    Lucky_Charm = 2008,
    Newbie_Wizard = 2009,
    Gold_Turtle = 2010,
    A_Guild_Badge = 2011,
    Belial = 2012,
    Destroyer = 3000,
    Dragon_Knight = 3001,
    Sea_Goddess = 3002,
    Lucky_Sword = 3003,
    S_Guild_Badge = 3004,
    Hunt_Team = 3005,
};

enum class ItemRare : int32_t {
    Normal = 0,
    Rare = 1,
    Epic = 2,
    Unique = 3,
};

enum class ItemKind : int32_t {
    Null = 0,
    Alchemist = 1,
    Angel = 2,
    Bless = 3,
    Box = 4,
    Character = 5,
    Curse = 6,
    Devil = 7,
    Dragon = 8,
    Elf = 9,
    Food = 10,
    Kingdom = 11,
    Machine = 12,
    Magic = 13,
    Potion = 14,
    Sea = 15,
    Undead = 16,
    Wood = 17,
    Hunt = 18,
};

enum class Job : int32_t {
    Adventurer = 0,
    Priest = 1,
    Magician = 2,
};

enum class StageDifficulty : int32_t {
    Easy = 0,
    Normal = 1,
    Hard = 2,
};

enum class GameState : int32_t {
    Main = 0,
    SelectItem = 1,
    SelectTreasure = 2,
    PayTax = 3,
};

enum class ExperienceAct : int32_t {
    Item_Add = 0,
    Item_Remove = 1,
    Treasure_Add = 2,
    Spin = 3,
    Tax = 4,
    Clear = 5,
};

enum class SpinEvent : int32_t {
    AddItem = 0,
    AddItem_Turn_RemoveSelf = 1,
    Add_Percent_Item = 2,
    Add_Percent_Gold = 3,
    RemoveSelf_NearItem = 4,
    Remove_NearItem = 5,
    Remove_NearItem_And_PlusGold = 6,
    Remove_NearItem_And_Plus_Gold_Multiple_Column = 7,
    Remove_NearItem_And_PlusItem = 8,
    Remove_NearItem_And_Plus_Specific_Item = 9,
    Remove_NearItem_And_Plus_Random_Item = 10,
    Remove_NearItem_Add_Eternal_Gold = 11,
    Remove_NearItem_Add_Plus_Inven_Item_Gold = 12,
    Remove_NearItem_Stack_PlusItem = 13,
    Remove_NearItem_Stack_PlusGold = 14,
    Remove_NearItem_Stack_Add_Eternal_Gold = 15,
    Remove_NearItem_Stack_PlusTreasure = 16,
    Remove_NearItem_Stack_Near_Item_Near_Gold = 17,
    Remove_NearItem_Turn_PlusItem = 18,
    Turn_PlusGold = 19,
    Turn_ChangeItem = 20,
    Turn_RemoveSelf = 21,
    Row_Item_Gold = 22,
    Near_Item_Gold = 23,
    Near_Item_Near_Gold_Multiple = 24,
    Near_Item_Near_Gold = 25,
    Near_Slot_Near_Gold_Multiple = 26,
    Change_Percent_Item = 27,
    Change_Percent_Near_Item = 28,
    Inven_Item_Plus_Gold = 29,
    Add_RarePercent = 30,
    No_Near_Empty_Slot_RemoveSelf = 31,
};

enum class DestroyEvent : int32_t {
    Add_Gold = 0,
    Add_Gold_Per_Spin = 1,
    Add_Item = 2,
    Add_Relic = 3,
    Add_Random_Relic = 4,
    Add_Random_Item = 5,
    Next_Add_Must_Rare = 6,
    Near_Slot_Gold_Multiple = 7,
};

enum class TreasureSpinEvent : int32_t {
    Null = -1,
    Item_Add_SpinGold = 0,
    Item_Add_SpinGold_Multiple = 1,
    Item_Add_SpinGold_Turn_Remove = 2,
    Item_Add_DestroyGold = 3,
    Item_Add_DestroyGold_Multiple = 4,
    Item_Add_RarePercent = 5,
    If_Item_Removed_Plus_Item = 6,
    If_Item_Add_Plus_Gold = 7,
    If_Specific_Item_Destroy_Specific_Item_Plus_Gold = 8,
    Item_No_SpinEvent = 9,
    Item_Choice_Remove_Add_Item = 10,
    Item_Change_Upgrade_Percent = 11,
    Item_Change_Add_Gold = 12,
    Item_Percent_Destroy = 13,
    Near_Item_Gold = 14,
    Destroy_Percent_Plus_Gold = 15,
    Destroy_Percent_Plus_Item = 16,
    Destroy_Item_Percent_Plus_Item = 17,
    Destroy_Item_Plus_Stack_Remove_Tax = 18,
    All_Item_Destroy_Plus_Stack_Spin_Gold = 19,
    Item_Destroy_Plus_Stack_Spin_Gold = 20,
    Add_Item = 21,
    Spin_Gold = 22,
    Spin_Item = 23,
    Spin_End_Specific_Gold = 24,
    SpinItem_Gold = 25,
    SpinItem_Item = 26,
    RemoveItem_Item = 27,
    RemoveItem_Gold = 28,
    Turn_Remove = 29,
    Turn_Spin_Gold = 30,
    Tax_NoMoney_Skip = 31,
};

enum class TreasureDestroyEvent : int32_t {
    Add_Item = 0,
    Add_Gold = 1,
};

enum class Quest : int32_t {
    Destroy_Monster = 0,
    Spin = 1,
    Use_Remove_Item = 2,
    Use_Spin_Item = 3,
    Destroy_Box = 4,
    Destory_Potion = 5,
    Add_Prayer = 6,
    Add_Hades = 7,
    Add_Meat = 8,
    Destroy_Undead = 9,
    Add_Curse = 10,
    Destroy_Herb = 11,
    Destroy_Grave = 12,
    Destroy_Food = 13,
    Add_Bless = 14,
    Add_Elf = 15,
    Destroy_Elf = 16,
    Add_Egg = 17,
    Add_Mermaid = 18,
    Add_Dragon = 19,
    Destroy_Sea = 20,
    Destroy_Sea_King = 21,
    Add_Animal = 22,
    End = 23,
};

enum class QuestEvent : int32_t {
    Spin = 0,
    Destroy_Item = 1,
    Add_Item = 2,
};

enum class Effect : int32_t {
    None = 0,
    Blade = 1,
    Shake = 2,
    WaterS = 3,
    Smoke_Explosion = 4,
    Energy_Hit = 5,
    Energy_Circle = 6,
    Water_Up = 7,
    Heart = 8,
    Fire_Blade = 9,
    Acid_Hit = 10,
    Fire_Breath = 11,
    Electric_Blade = 12,
    Fire_Upgrade = 13,
    Dust = 14,
    Water_Circle = 15,
    Energy_Double_Hit = 16,
    Energy_Blink = 17,
    Energy_Upgrade = 18,
    Acid_Circle = 19,
    Fire_Explosion = 20,
    Green_Smoke_Explosion = 21,
    Water_Hit = 22,
    Purple_Hit = 23,
    Red_Smoke_Explosion = 24,
    Double_Blade = 25,
    Fire_Cook = 26,
    Energy_Bomb = 27,
    Thunder = 28,
};

enum class SFX : int32_t {
    Coin_1 = 0,
    Coin_2 = 1,
    Coin_3 = 2,
    Coin_4 = 3,
    Coin_5 = 4,
    Coin_6 = 5,
    Coin_7 = 6,
    Coin_8 = 7,
};

enum class BGM : int32_t {
    Intro = 0,
    Main = 1,
    GameOver = 2,
    GameClear = 3,
};

enum class Intro_Inven_Kind : int32_t {
    Common = 0,
    Adventurer = 1,
    Priest = 2,
    Magician = 3,
};

template <typename E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// One table per enumeration, in value order. Specialised for every enumeration above.
template <typename E>
std::span<const EnumEntry<E>> EnumEntries();
template <typename E>
std::string_view EnumTypeName();

namespace enum_detail {

// The table sorted by name and by value, built once per enumeration on first use: saves and
// record texts name hundreds of items, and a scan of the whole table per name adds up.
template <typename E>
struct EnumIndex {
    std::vector<EnumEntry<E>> byName;
    std::vector<EnumEntry<E>> byValue;

    EnumIndex() {
        const std::span<const EnumEntry<E>> entries = EnumEntries<E>();
        byName.assign(entries.begin(), entries.end());
        byValue = byName;
        std::ranges::stable_sort(byName, {}, &EnumEntry<E>::name);
        std::ranges::stable_sort(byValue, {},
                                 [](const EnumEntry<E>& entry) { return static_cast<int32_t>(entry.value); });
    }

    const EnumEntry<E>* FindValue(int32_t value) const {
        const auto found = std::ranges::lower_bound(
            byValue, value, {}, [](const EnumEntry<E>& entry) { return static_cast<int32_t>(entry.value); });
        return found != byValue.end() && static_cast<int32_t>(found->value) == value ? &*found : nullptr;
    }
};

template <typename E>
const EnumIndex<E>& Index() {
    static const EnumIndex<E> index;
    return index;
}

}  // namespace enum_detail

// Exact, case-sensitive name of a value; empty for a value outside the table.
template <typename E>
std::string_view EnumName(E value) {
    const EnumEntry<E>* entry = enum_detail::Index<E>().FindValue(static_cast<int32_t>(value));
    return entry ? entry->name : std::string_view();
}

// Parses an exact name; a different case or a missing underscore is no match.
template <typename E>
std::optional<E> ParseEnum(std::string_view name) {
    const auto& byName = enum_detail::Index<E>().byName;
    const auto found = std::ranges::lower_bound(byName, name, {}, &EnumEntry<E>::name);
    if (found == byName.end() || found->name != name) return std::nullopt;
    return found->value;
}

template <typename E>
bool IsKnownEnumValue(int32_t value) {
    return enum_detail::Index<E>().FindValue(value) != nullptr;
}

template <typename E>
constexpr int32_t ToInt(E value) {
    return static_cast<int32_t>(value);
}

// Picture name of an item or treasure: decimal value, "_", name ("10000_SpinItem").
std::string SpriteName(Item item);
std::string SpriteName(Treasure treasure);

// Every enumeration as (type name, value/name pairs), for tools that list the vocabulary.
struct EnumTable {
    std::string_view typeName;
    std::vector<std::pair<int32_t, std::string_view>> entries;
};
std::vector<EnumTable> AllEnumTables();
template <>
std::span<const EnumEntry<Item>> EnumEntries<Item>();
template <>
std::string_view EnumTypeName<Item>();
template <>
std::span<const EnumEntry<Treasure>> EnumEntries<Treasure>();
template <>
std::string_view EnumTypeName<Treasure>();
template <>
std::span<const EnumEntry<ItemRare>> EnumEntries<ItemRare>();
template <>
std::string_view EnumTypeName<ItemRare>();
template <>
std::span<const EnumEntry<ItemKind>> EnumEntries<ItemKind>();
template <>
std::string_view EnumTypeName<ItemKind>();
template <>
std::span<const EnumEntry<Job>> EnumEntries<Job>();
template <>
std::string_view EnumTypeName<Job>();
template <>
std::span<const EnumEntry<StageDifficulty>> EnumEntries<StageDifficulty>();
template <>
std::string_view EnumTypeName<StageDifficulty>();
template <>
std::span<const EnumEntry<GameState>> EnumEntries<GameState>();
template <>
std::string_view EnumTypeName<GameState>();
template <>
std::span<const EnumEntry<ExperienceAct>> EnumEntries<ExperienceAct>();
template <>
std::string_view EnumTypeName<ExperienceAct>();
template <>
std::span<const EnumEntry<SpinEvent>> EnumEntries<SpinEvent>();
template <>
std::string_view EnumTypeName<SpinEvent>();
template <>
std::span<const EnumEntry<DestroyEvent>> EnumEntries<DestroyEvent>();
template <>
std::string_view EnumTypeName<DestroyEvent>();
template <>
std::span<const EnumEntry<TreasureSpinEvent>> EnumEntries<TreasureSpinEvent>();
template <>
std::string_view EnumTypeName<TreasureSpinEvent>();
template <>
std::span<const EnumEntry<TreasureDestroyEvent>> EnumEntries<TreasureDestroyEvent>();
template <>
std::string_view EnumTypeName<TreasureDestroyEvent>();
template <>
std::span<const EnumEntry<Quest>> EnumEntries<Quest>();
template <>
std::string_view EnumTypeName<Quest>();
template <>
std::span<const EnumEntry<QuestEvent>> EnumEntries<QuestEvent>();
template <>
std::string_view EnumTypeName<QuestEvent>();
template <>
std::span<const EnumEntry<Effect>> EnumEntries<Effect>();
template <>
std::string_view EnumTypeName<Effect>();
template <>
std::span<const EnumEntry<SFX>> EnumEntries<SFX>();
template <>
std::string_view EnumTypeName<SFX>();
template <>
std::span<const EnumEntry<BGM>> EnumEntries<BGM>();
template <>
std::string_view EnumTypeName<BGM>();
template <>
std::span<const EnumEntry<Intro_Inven_Kind>> EnumEntries<Intro_Inven_Kind>();
template <>
std::string_view EnumTypeName<Intro_Inven_Kind>();
