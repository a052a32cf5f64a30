/*
 * Turns one list of names and numbers per enumeration into a scoped enum and a compile-time table,
 * then offers templates that convert between enum value, raw number and text. REELDEBT_GAME_ENUMS
 * feeds each list to REELDEBT_ENUM, which stores the table in a specialisation of EnumTraits;
 * everything below reaches the tables through that trait. EnumEntries, EnumTypeName and EnumCount
 * read it directly and work in constant expressions, while EnumName, ParseEnum and
 * IsKnownEnumValue go through a sorted index that is built at run time and shared by all callers.
 * The templates they rely on must be declared before the line that expands the lists, and the enum
 * types exist only after it.
 */
#pragma once
// The game's vocabulary. Values are stored in saves and server records and names are
// matched in authored texts, so neither may ever change.
//
// Each enumeration is written once, as a list of X(Name, value) in ascending value order
// (REELDEBT_ENUM_ITEM, ...). REELDEBT_ENUM makes the enum class, its name table and its count
// from that one list, so no entry can be in one and missing from the other, and a static_assert
// refuses a list whose values are out of order or repeated or whose names repeat.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// enum class Item
#define REELDEBT_ENUM_ITEM(X)        \
    X(Null, -1)                      \
    X(Coin, 0)                       \
    X(Adventurer, 1)                 \
    X(Slime, 2)                      \
    X(Key, 3)                        \
    X(Wood_Box, 4)                   \
    X(Xenaris_Bless, 5)              \
    X(Meat, 6)                       \
    X(Beer, 7)                       \
    X(Wood, 8)                       \
    X(Wood_Spirit, 9)                \
    X(Xenaris_Curse, 10)             \
    X(Fairy, 11)                     \
    X(Bless, 12)                     \
    X(Dragon_Egg, 13)                \
    X(Black_Rock, 14)                \
    X(Wood_Trap, 15)                 \
    X(Phoenix, 16)                   \
    X(Butcher, 17)                   \
    X(Pig, 18)                       \
    X(Guard, 19)                     \
    X(Grave, 20)                     \
    X(Maid, 21)                      \
    X(Convent, 22)                   \
    X(Herb, 23)                      \
    X(Half_Elf, 24)                  \
    X(Egg, 25)                       \
    X(Apple, 26)                     \
    X(Lizard_Tail, 27)               \
    X(Prayer, 28)                    \
    X(Fish_Man, 29)                  \
    X(Dungeon, 30)                   \
    X(Mermaid, 31)                   \
    X(Emerald_Turtle, 32)            \
    X(Alligator, 33)                 \
    X(Fire_Fish, 34)                 \
    X(Bait, 35)                      \
    X(Priest, 36)                    \
    X(Magician, 37)                  \
    X(Magic_Rock, 38)                \
    X(Heretic, 39)                   \
    X(Imp, 40)                       \
    X(Vampire_Essence, 41)           \
    X(Seducation_Adventurer, 42)     \
    X(Seducation_Priest, 43)         \
    X(Seducation_Magician, 44)       \
    X(Lower_Angel, 45)               \
    X(Believer, 46)                  \
    X(Lower_Magician, 47)            \
    X(Alchemist_Coin, 48)            \
    X(Alchemist_Book, 49)            \
    X(Anti_Magic_Member, 50)         \
    X(Hunter, 51)                    \
    X(Hi_Potion, 52)                 \
    X(Ghost, 53)                     \
    X(Mandragora, 54)                \
    X(Unicon, 55)                    \
    X(Machine_Slime, 56)             \
    X(Great_Bless, 1000)             \
    X(Agnex_Curse, 1001)             \
    X(Dragon_Cub, 1002)              \
    X(Bronze_Box, 1003)              \
    X(Echidna_Curse, 1004)           \
    X(Grand_Spirit, 1005)            \
    X(Thief, 1006)                   \
    X(Goblin, 1007)                  \
    X(Pub_Manager, 1008)             \
    X(Cemetory, 1009)                \
    X(Abbot, 1010)                   \
    X(Undead, 1011)                  \
    X(Knight, 1012)                  \
    X(Gatherer, 1013)                \
    X(Agnex_Bless, 1014)             \
    X(Echidna_Bless, 1015)           \
    X(Gold_Dragon_Egg, 1016)         \
    X(FireBall, 1017)                \
    X(Dwarf, 1018)                   \
    X(Elf, 1019)                     \
    X(Meat_Mania, 1020)              \
    X(Potion_Merchant, 1021)         \
    X(Sea_Hunter, 1022)              \
    X(Wolf, 1023)                    \
    X(Sapphire_Turtle, 1024)         \
    X(Ice_Fish, 1025)                \
    X(Siren, 1026)                   \
    X(IceBall, 1027)                 \
    X(Demon_Worshiper, 1028)         \
    X(Gargoyle, 1029)                \
    X(Vampire, 1030)                 \
    X(Succubus, 1031)                \
    X(Middle_Angel, 1032)            \
    X(Inquisitor, 1033)              \
    X(Church, 1034)                  \
    X(Higher_Magician, 1035)         \
    X(Magic_School, 1036)            \
    X(White_Deer, 1037)              \
    X(Alchemist_Disciple, 1038)      \
    X(Silver, 1039)                  \
    X(Sage_Rock, 1040)               \
    X(Black_Magician, 1041)          \
    X(Anti_Magic_Organization, 1042) \
    X(Veteran_Hunter, 1043)          \
    X(Animal_Trainer, 1044)          \
    X(Dark_Potion, 1045)             \
    X(Mana_Potion, 1046)             \
    X(Speed_Potion, 1047)            \
    X(Gold_Potion, 1048)             \
    X(Dark_Ball, 1049)               \
    X(Kraken_Wood_Box, 1050)         \
    X(Belzebub, 1051)                \
    X(Necromancer, 1052)             \
    X(Undead_Dragon_Cub, 1053)       \
    X(Machine_Spider, 1054)          \
    X(Machine_Factory, 1055)         \
    X(Alter, 2000)                   \
    X(Skeleton, 2001)                \
    X(Lord, 2002)                    \
    X(Knight_Champion, 2003)         \
    X(Ork, 2004)                     \
    X(Lulita_Bless, 2005)            \
    X(ArchBishop, 2006)              \
    X(Dragon, 2007)                  \
    X(Gold_Dragon_Cub, 2008)         \
    X(Elder_Elf, 2009)               \
    X(Chef, 2010)                    \
    X(Giant_Fish, 2011)              \
    X(Blood_Shark, 2012)             \
    X(Pirates, 2013)                 \
    X(Magician_Book, 2014)           \
    X(Lulita_Curse, 2015)            \
    X(Vision_Golem, 2016)            \
    X(Gold_Box, 2017)                \
    X(Knight_Barrack, 2018)          \
    X(Mimic, 2019)                   \
    X(Demon_Religion, 2020)          \
    X(Undead_Dragon, 2021)           \
    X(Mammon, 2022)                  \
    X(Gold, 2023)                    \
    X(Gabriel, 2024)                 \
    X(Lucifer, 2025)                 \
    X(Cross, 2026)                   \
    X(Shabby_Magician, 2027)         \
    X(Hands_Hunter, 2028)            \
    X(Kraken_Bronze_Box, 2029)       \
    X(Chaos_Potion, 2030)            \
    X(Griffon, 2031)                 \
    X(Thunder_Bolt, 2032)            \
    X(Machine_Golem, 2033)           \
    X(King, 3000)                    \
    X(Ork_King, 3001)                \
    X(Gain_Bless, 3002)              \
    X(Hades, 3003)                   \
    X(Giant_Turtle, 3004)            \
    X(Kraken, 3005)                  \
    X(Gain_Curse, 3006)              \
    X(Legend_Adventurer, 3007)       \
    X(Dia_Box, 3008)                 \
    X(Mikael, 3009)                  \
    X(Alchemist, 3010)               \
    X(Great_Magician, 3011)          \
    X(Light_Goddess, 3012)           \
    X(SpinItem, 10000)               \
    X(RemoveItem, 10001)             \
    X(SpaceItem, 10002)

// enum class Treasure
#define REELDEBT_ENUM_TREASURE(X) \
    X(Null, -1)                   \
    X(Xenaris, 0)                 \
    X(Bandits, 1)                 \
    X(Fairy_Shoes, 2)             \
    X(Guard_Head, 3)              \
    X(Slime_Kill_Quest, 4)        \
    X(Lucky_Coin, 5)              \
    X(Wood_Spirit_Kill_Quest, 6)  \
    X(Trader, 7)                  \
    X(Resurrection, 8)            \
    X(Guild_Bank, 9)              \
    X(Monster_Collect, 10)        \
    X(Antique_Collector, 11)      \
    X(Frying_Pan, 12)             \
    X(Treasure_Map, 13)           \
    X(Nun, 14)                    \
    X(Butcher_Knife, 15)          \
    X(Heavy_Drunk, 16)            \
    X(Trash_Bag, 17)              \
    X(Demon_Mark, 18)             \
    X(Explorer_Compass, 19)       \
    X(C_Guild_Badge, 20)          \
    X(Time_Magician, 21)          \
    X(GraveKeeper, 22)            \
    X(TrashCan, 23)               \
    X(Believer_Prayer, 24)        \
    X(Miner, 25)                  \
    X(Old_Elf, 26)                \
    X(Alchemist_Rock, 27)         \
    X(Maid_Chief, 28)             \
    X(Bonus, 29)                  \
    X(Sea, 30)                    \
    X(Guild_SafeRule, 31)         \
    X(Vampire_Lord, 32)           \
    X(Evangelist, 33)             \
    X(Bishop, 34)                 \
    X(Mgaic_TextBook, 35)         \
    X(Practice_Magic_Cane, 36)    \
    X(Black_Magic_Offering, 37)   \
    X(Anti_Magic_Emblem, 38)      \
    X(Sleep_Anesthesia_Gun, 39)   \
    X(Machine_Parts, 40)          \
    X(Goblin_Kill_Quest, 1000)    \
    X(Stone_Statues, 1001)        \
    X(Rich_MagicBook, 1002)       \
    X(Human_Hunter, 1003)         \
    X(Elder_Dragon, 1004)         \
    X(Witch, 1005)                \
    X(Trahs_Collection_Box, 1006) \
    X(Magic_Key, 1007)            \
    X(Fire_Pit, 1008)             \
    X(Novice_Magician_Cane, 1009) \
    X(Alchemist_Magic_Mark, 1010) \
    X(B_Guild_Badge, 1011)        \
    X(Charm_Ring, 1012)           \
    X(Elixir, 1013)               \
    X(Gold_Fish, 1014)            \
    X(Bible, 1015)                \
    X(Gold_Neckless, 1016)        \
    X(Jewel_Box, 1017)            \
    X(Anti_Magic_Leader, 1018)    \
    X(Hunt_Emblem, 1019)          \
    X(Rich, 2000)                 \
    X(Castle, 2001)               \
    X(Monster_Hunter, 2002)       \
    X(Question_Box, 2003)         \
    X(Dragon_Trainer, 2004)       \
    X(Ancient_Ruins, 2005)        \
    X(Undead_Pig, 2006)           \
    X(Nobility, 2007)             \
    X(Lucky_Charm, 2008)          \
    X(Newbie_Wizard, 2009)        \
    X(Gold_Turtle, 2010)          \
    X(A_Guild_Badge, 2011)        \
    X(Belial, 2012)               \
    X(Destroyer, 3000)            \
    X(Dragon_Knight, 3001)        \
    X(Sea_Goddess, 3002)          \
    X(Lucky_Sword, 3003)          \
    X(S_Guild_Badge, 3004)        \
    X(Hunt_Team, 3005)

// enum class ItemRare
#define REELDEBT_ENUM_ITEM_RARE(X) \
    X(Normal, 0)                   \
    X(Rare, 1)                     \
    X(Epic, 2)                     \
    X(Unique, 3)

// enum class ItemKind
#define REELDEBT_ENUM_ITEM_KIND(X) \
    X(Null, 0)                     \
    X(Alchemist, 1)                \
    X(Angel, 2)                    \
    X(Bless, 3)                    \
    X(Box, 4)                      \
    X(Character, 5)                \
    X(Curse, 6)                    \
    X(Devil, 7)                    \
    X(Dragon, 8)                   \
    X(Elf, 9)                      \
    X(Food, 10)                    \
    X(Kingdom, 11)                 \
    X(Machine, 12)                 \
    X(Magic, 13)                   \
    X(Potion, 14)                  \
    X(Sea, 15)                     \
    X(Undead, 16)                  \
    X(Wood, 17)                    \
    X(Hunt, 18)

// enum class Job
#define REELDEBT_ENUM_JOB(X) \
    X(Adventurer, 0)         \
    X(Priest, 1)             \
    X(Magician, 2)

// enum class StageDifficulty
#define REELDEBT_ENUM_STAGE_DIFFICULTY(X) \
    X(Easy, 0)                            \
    X(Normal, 1)                          \
    X(Hard, 2)

// enum class GameState
#define REELDEBT_ENUM_GAME_STATE(X) \
    X(Main, 0)                      \
    X(SelectItem, 1)                \
    X(SelectTreasure, 2)            \
    X(PayTax, 3)

// enum class ExperienceAct
#define REELDEBT_ENUM_EXPERIENCE_ACT(X) \
    X(Item_Add, 0)                      \
    X(Item_Remove, 1)                   \
    X(Treasure_Add, 2)                  \
    X(Spin, 3)                          \
    X(Tax, 4)                           \
    X(Clear, 5)

// enum class SpinEvent
#define REELDEBT_ENUM_SPIN_EVENT(X)                     \
    X(AddItem, 0)                                       \
    X(AddItem_Turn_RemoveSelf, 1)                       \
    X(Add_Percent_Item, 2)                              \
    X(Add_Percent_Gold, 3)                              \
    X(RemoveSelf_NearItem, 4)                           \
    X(Remove_NearItem, 5)                               \
    X(Remove_NearItem_And_PlusGold, 6)                  \
    X(Remove_NearItem_And_Plus_Gold_Multiple_Column, 7) \
    X(Remove_NearItem_And_PlusItem, 8)                  \
    X(Remove_NearItem_And_Plus_Specific_Item, 9)        \
    X(Remove_NearItem_And_Plus_Random_Item, 10)         \
    X(Remove_NearItem_Add_Eternal_Gold, 11)             \
    X(Remove_NearItem_Add_Plus_Inven_Item_Gold, 12)     \
    X(Remove_NearItem_Stack_PlusItem, 13)               \
    X(Remove_NearItem_Stack_PlusGold, 14)               \
    X(Remove_NearItem_Stack_Add_Eternal_Gold, 15)       \
    X(Remove_NearItem_Stack_PlusTreasure, 16)           \
    X(Remove_NearItem_Stack_Near_Item_Near_Gold, 17)    \
    X(Remove_NearItem_Turn_PlusItem, 18)                \
    X(Turn_PlusGold, 19)                                \
    X(Turn_ChangeItem, 20)                              \
    X(Turn_RemoveSelf, 21)                              \
    X(Row_Item_Gold, 22)                                \
    X(Near_Item_Gold, 23)                               \
    X(Near_Item_Near_Gold_Multiple, 24)                 \
    X(Near_Item_Near_Gold, 25)                          \
    X(Near_Slot_Near_Gold_Multiple, 26)                 \
    X(Change_Percent_Item, 27)                          \
    X(Change_Percent_Near_Item, 28)                     \
    X(Inven_Item_Plus_Gold, 29)                         \
    X(Add_RarePercent, 30)                              \
    X(No_Near_Empty_Slot_RemoveSelf, 31)

// enum class DestroyEvent
#define REELDEBT_ENUM_DESTROY_EVENT(X) \
    X(Add_Gold, 0)                     \
    X(Add_Gold_Per_Spin, 1)            \
    X(Add_Item, 2)                     \
    X(Add_Relic, 3)                    \
    X(Add_Random_Relic, 4)             \
    X(Add_Random_Item, 5)              \
    X(Next_Add_Must_Rare, 6)           \
    X(Near_Slot_Gold_Multiple, 7)

// enum class TreasureSpinEvent
#define REELDEBT_ENUM_TREASURE_SPIN_EVENT(X)               \
    X(Null, -1)                                            \
    X(Item_Add_SpinGold, 0)                                \
    X(Item_Add_SpinGold_Multiple, 1)                       \
    X(Item_Add_SpinGold_Turn_Remove, 2)                    \
    X(Item_Add_DestroyGold, 3)                             \
    X(Item_Add_DestroyGold_Multiple, 4)                    \
    X(Item_Add_RarePercent, 5)                             \
    X(If_Item_Removed_Plus_Item, 6)                        \
    X(If_Item_Add_Plus_Gold, 7)                            \
    X(If_Specific_Item_Destroy_Specific_Item_Plus_Gold, 8) \
    X(Item_No_SpinEvent, 9)                                \
    X(Item_Choice_Remove_Add_Item, 10)                     \
    X(Item_Change_Upgrade_Percent, 11)                     \
    X(Item_Change_Add_Gold, 12)                            \
    X(Item_Percent_Destroy, 13)                            \
    X(Near_Item_Gold, 14)                                  \
    X(Destroy_Percent_Plus_Gold, 15)                       \
    X(Destroy_Percent_Plus_Item, 16)                       \
    X(Destroy_Item_Percent_Plus_Item, 17)                  \
    X(Destroy_Item_Plus_Stack_Remove_Tax, 18)              \
    X(All_Item_Destroy_Plus_Stack_Spin_Gold, 19)           \
    X(Item_Destroy_Plus_Stack_Spin_Gold, 20)               \
    X(Add_Item, 21)                                        \
    X(Spin_Gold, 22)                                       \
    X(Spin_Item, 23)                                       \
    X(Spin_End_Specific_Gold, 24)                          \
    X(SpinItem_Gold, 25)                                   \
    X(SpinItem_Item, 26)                                   \
    X(RemoveItem_Item, 27)                                 \
    X(RemoveItem_Gold, 28)                                 \
    X(Turn_Remove, 29)                                     \
    X(Turn_Spin_Gold, 30)                                  \
    X(Tax_NoMoney_Skip, 31)

// enum class TreasureDestroyEvent
#define REELDEBT_ENUM_TREASURE_DESTROY_EVENT(X) \
    X(Add_Item, 0)                              \
    X(Add_Gold, 1)

// enum class Quest
#define REELDEBT_ENUM_QUEST(X) \
    X(Destroy_Monster, 0)      \
    X(Spin, 1)                 \
    X(Use_Remove_Item, 2)      \
    X(Use_Spin_Item, 3)        \
    X(Destroy_Box, 4)          \
    X(Destory_Potion, 5)       \
    X(Add_Prayer, 6)           \
    X(Add_Hades, 7)            \
    X(Add_Meat, 8)             \
    X(Destroy_Undead, 9)       \
    X(Add_Curse, 10)           \
    X(Destroy_Herb, 11)        \
    X(Destroy_Grave, 12)       \
    X(Destroy_Food, 13)        \
    X(Add_Bless, 14)           \
    X(Add_Elf, 15)             \
    X(Destroy_Elf, 16)         \
    X(Add_Egg, 17)             \
    X(Add_Mermaid, 18)         \
    X(Add_Dragon, 19)          \
    X(Destroy_Sea, 20)         \
    X(Destroy_Sea_King, 21)    \
    X(Add_Animal, 22)          \
    X(End, 23)

// enum class QuestEvent
#define REELDEBT_ENUM_QUEST_EVENT(X) \
    X(Spin, 0)                       \
    X(Destroy_Item, 1)               \
    X(Add_Item, 2)

// enum class Effect
#define REELDEBT_ENUM_EFFECT(X)  \
    X(None, 0)                   \
    X(Blade, 1)                  \
    X(Shake, 2)                  \
    X(WaterS, 3)                 \
    X(Smoke_Explosion, 4)        \
    X(Energy_Hit, 5)             \
    X(Energy_Circle, 6)          \
    X(Water_Up, 7)               \
    X(Heart, 8)                  \
    X(Fire_Blade, 9)             \
    X(Acid_Hit, 10)              \
    X(Fire_Breath, 11)           \
    X(Electric_Blade, 12)        \
    X(Fire_Upgrade, 13)          \
    X(Dust, 14)                  \
    X(Water_Circle, 15)          \
    X(Energy_Double_Hit, 16)     \
    X(Energy_Blink, 17)          \
    X(Energy_Upgrade, 18)        \
    X(Acid_Circle, 19)           \
    X(Fire_Explosion, 20)        \
    X(Green_Smoke_Explosion, 21) \
    X(Water_Hit, 22)             \
    X(Purple_Hit, 23)            \
    X(Red_Smoke_Explosion, 24)   \
    X(Double_Blade, 25)          \
    X(Fire_Cook, 26)             \
    X(Energy_Bomb, 27)           \
    X(Thunder, 28)

// enum class SFX
#define REELDEBT_ENUM_SFX(X) \
    X(Coin_1, 0)             \
    X(Coin_2, 1)             \
    X(Coin_3, 2)             \
    X(Coin_4, 3)             \
    X(Coin_5, 4)             \
    X(Coin_6, 5)             \
    X(Coin_7, 6)             \
    X(Coin_8, 7)

// enum class BGM
#define REELDEBT_ENUM_BGM(X) \
    X(Intro, 0)              \
    X(Main, 1)               \
    X(GameOver, 2)           \
    X(GameClear, 3)

// enum class Intro_Inven_Kind
#define REELDEBT_ENUM_INTRO_INVEN_KIND(X) \
    X(Common, 0)                          \
    X(Adventurer, 1)                      \
    X(Priest, 2)                          \
    X(Magician, 3)

// Every enumeration of the game, by its list: what REELDEBT_ENUM declares and what
// AllEnumTables lists.
#define REELDEBT_GAME_ENUMS(X)                                    \
    X(Item, REELDEBT_ENUM_ITEM)                                   \
    X(Treasure, REELDEBT_ENUM_TREASURE)                           \
    X(ItemRare, REELDEBT_ENUM_ITEM_RARE)                          \
    X(ItemKind, REELDEBT_ENUM_ITEM_KIND)                          \
    X(Job, REELDEBT_ENUM_JOB)                                     \
    X(StageDifficulty, REELDEBT_ENUM_STAGE_DIFFICULTY)            \
    X(GameState, REELDEBT_ENUM_GAME_STATE)                        \
    X(ExperienceAct, REELDEBT_ENUM_EXPERIENCE_ACT)                \
    X(SpinEvent, REELDEBT_ENUM_SPIN_EVENT)                        \
    X(DestroyEvent, REELDEBT_ENUM_DESTROY_EVENT)                  \
    X(TreasureSpinEvent, REELDEBT_ENUM_TREASURE_SPIN_EVENT)       \
    X(TreasureDestroyEvent, REELDEBT_ENUM_TREASURE_DESTROY_EVENT) \
    X(Quest, REELDEBT_ENUM_QUEST)                                 \
    X(QuestEvent, REELDEBT_ENUM_QUEST_EVENT)                      \
    X(Effect, REELDEBT_ENUM_EFFECT)                               \
    X(SFX, REELDEBT_ENUM_SFX)                                     \
    X(BGM, REELDEBT_ENUM_BGM)                                     \
    X(Intro_Inven_Kind, REELDEBT_ENUM_INTRO_INVEN_KIND)

// One row of an enumeration's table. It stays a plain aggregate so that the list macro can fill it
// with braces, value first and name second, and so that whole arrays of it can be constexpr.
template <typename E>
struct EnumEntry {
    E value;
    // Views the string literal the preprocessor makes from the entry's name. A literal lives as
    // long as the program, so rows can be copied into other containers and names handed to callers
    // without allocating and without dangling.
    std::string_view name;
};

// What REELDEBT_ENUM gives each enumeration: its type name and its entries in value order. Not
// defined for a type that is not one of the game's enumerations.
template <typename E>
struct EnumTraits;

namespace enum_list {

// Runs inside the static_assert of REELDEBT_ENUM, so its cost falls on compilation and not on the
// game. It takes the array by its exact size N, which the compiler deduces from the list.
template <typename E, size_t N>
constexpr bool AscendingWithDistinctNames(const std::array<EnumEntry<E>, N>& entries) {
    // Starts at 1 because each step looks back at entry i - 1. Comparing neighbours is enough: if
    // every entry is greater than the one before it, the whole list is ascending.
    for (size_t i = 1; i < N; ++i) {
        // Strictly less, so an equal pair fails as well as a falling one. A new item numbered 57
        // must therefore stand between Machine_Slime (56) and Great_Bless (1000); appended after
        // SpaceItem (10002) it would stop the build.
        if (!(entries[i - 1].value < entries[i].value)) return false;
    }
    // Names follow no order in the list, so a repeat could be anywhere and each pair has to be
    // compared. For the 164 items that is 164 * 163 / 2 = 13366 comparisons, made by the compiler.
    for (size_t i = 0; i < N; ++i) {
        // Starting at i + 1 visits each pair once and never compares an entry with itself, which
        // would always report a repeat.
        for (size_t j = i + 1; j < N; ++j) {
            if (entries[i].name == entries[j].name) return false;
        }
    }
    return true;
}

}  // namespace enum_list

// Makes one enumerator: X(Coin, 0) becomes "Coin = 0,". Because the number is always written out,
// inserting or moving an entry cannot renumber its neighbours. The comma left after the last entry
// is legal in an enum.
#define REELDEBT_ENUM_MEMBER(name, value) name = value,
// Makes one table row: X(Coin, 0) becomes EnumEntry<Enum>{Enum::Coin, "Coin"},. The list passes
// only a name and a number, so the row cannot know its type and relies on the alias Enum that the
// surrounding EnumTraits specialisation declares. The number goes unused here since the enumerator
// already carries it.
#define REELDEBT_ENUM_ENTRY(name, value) EnumEntry<Enum>{Enum::name, #name},
// LIST is the name of a list macro, called twice with a different row macro: first for the
// enumerators, then for the table. The order inside matters: the enum must exist before the trait
// that names its members, Enum must be declared before entries uses it, and the check needs the
// finished table. std::array deduces its element type and length from the rows, so no count is
// kept by hand. The fixed int32_t base makes a cast from any int32_t well defined, even when no
// enumerator has that number.
#define REELDEBT_ENUM(Type, LIST)                                                   \
    enum class Type : int32_t { LIST(REELDEBT_ENUM_MEMBER) };                       \
    template <>                                                                     \
    struct EnumTraits<Type> {                                                       \
        using Enum = Type;                                                          \
        static constexpr std::string_view typeName = #Type;                         \
        static constexpr std::array entries{LIST(REELDEBT_ENUM_ENTRY)};             \
    };                                                                              \
    static_assert(enum_list::AscendingWithDistinctNames(EnumTraits<Type>::entries), \
                  #Type ": the list must be in ascending value order, each value and name once");

// Declares all the enumerations at once, each with its trait and its check. To add an enumeration,
// write its list and give it a row in REELDEBT_GAME_ENUMS; nothing has to change here. If a list
// breaks the ordering rule, compilation stops at this line with the name of the type in the
// message.
REELDEBT_GAME_ENUMS(REELDEBT_ENUM)

// The table of an enumeration, in value order, its type name and its count.
template <typename E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
    // The span only refers to the static array inside the trait, so it costs nothing to return and
    // stays valid for the whole run. Walking it visits the real entries in order, which a loop
    // over numbers would not do where values have gaps.
    return EnumTraits<E>::entries;
}
// The text is the enum's own identifier, such as "ItemRare", taken from the same macro argument
// that names the type, so renaming the type also changes this text.
template <typename E>
constexpr std::string_view EnumTypeName() {
    return EnumTraits<E>::typeName;
}
// Counts entries, which is not the same as the highest value plus one. Item has 164 entries, with
// values from -1 to 10002, so the count must not be used as a bound for values or to size an array
// indexed by them. Entries such as Null and Quest's End are counted too.
template <typename E>
constexpr size_t EnumCount() {
    return EnumTraits<E>::entries.size();
}

namespace enum_detail {

// The table sorted by name and by value, built once per enumeration on first use: saves and
// record texts name hundreds of items, and a scan of the whole table per name adds up.
template <typename E>
struct EnumIndex {
    // Ordered by plain character codes, as string_view compares them: capitals come before the
    // underscore and the underscore before small letters, so "Magic_Rock" stands before
    // "Magician". ParseEnum's binary search is correct only while it uses this same order.
    std::vector<EnumEntry<E>> byName;
    // Ordered by signed number, so -1 comes first where an enumeration has it. FindValue searches
    // it and returns pointers into it, so it must not be changed once the index is built.
    std::vector<EnumEntry<E>> byValue;

    // Fills both vectors completely, so an index is ready for searching as soon as it exists. The
    // rows are copied because the constexpr table cannot be reordered; only the small rows are
    // duplicated, while the names still refer to the same literals.
    EnumIndex() {
        const std::span<const EnumEntry<E>> entries = EnumEntries<E>();
        byName.assign(entries.begin(), entries.end());
        byValue = byName;
        // The empty braces select the default less-than, and the member pointer makes it compare
        // names only. Distinct names, guaranteed by the static_assert, mean that a search can meet
        // at most one match.
        std::ranges::stable_sort(byName, {}, &EnumEntry<E>::name);
        // The source table is already ascending, so this leaves the order as it was; the search in
        // FindValue depends on that order. The key is the integer form, the same one FindValue
        // compares with.
        std::ranges::stable_sort(byValue, {},
                                 [](const EnumEntry<E>& entry) { return static_cast<int32_t>(entry.value); });
    }

    // Takes a raw number instead of an enum value so that untrusted input can be tested before it
    // is cast. Returns null when no entry has the number; otherwise the pointer refers to an
    // element of byValue and lives as long as the index.
    const EnumEntry<E>* FindValue(int32_t value) const {
        // Finds the first entry whose number is not below the one asked for, in about eight steps
        // for the 164 items. That entry is only a candidate: for Item, 57 lands on Great_Bless
        // (1000), and 10003 lands past the end.
        const auto found = std::ranges::lower_bound(
            byValue, value, {}, [](const EnumEntry<E>& entry) { return static_cast<int32_t>(entry.value); });
        // The end test must come first, since the end iterator may not be dereferenced. The
        // equality test then rejects numbers that fall into a gap, such as 57, where the search
        // stopped at a larger neighbour.
        return found != byValue.end() && static_cast<int32_t>(found->value) == value ? &*found : nullptr;
    }
};

// Gives access to the one index of E. Callers should hold the result by reference, since copying
// it would duplicate both vectors.
template <typename E>
const EnumIndex<E>& Index() {
    // Each E has its own static, constructed when control first passes here. The language
    // guarantees that this happens once even if several threads arrive together, and since the
    // object is const afterwards, lookups need no lock.
    static const EnumIndex<E> index;
    return index;
}

}  // namespace enum_detail

// Exact, case-sensitive name of a value; empty for a value outside the table.
template <typename E>
std::string_view EnumName(E value) {
    // The cast drops the enum type without checking anything, so a value made from an arbitrary
    // number gets here unharmed and is simply not found. EnumName(static_cast<Item>(57)) takes
    // this path.
    const EnumEntry<E>* entry = enum_detail::Index<E>().FindValue(static_cast<int32_t>(value));
    // An empty result is unambiguous because each listed entry has a non-empty name. The returned
    // view refers to a literal, so the caller may keep it.
    return entry ? entry->name : std::string_view();
}

// Parses an exact name; a different case or a missing underscore is no match.
template <typename E>
std::optional<E> ParseEnum(std::string_view name) {
    // Bound by reference to avoid copying the vector on each parse. The iterator found below stays
    // valid because the index is never modified.
    const auto& byName = enum_detail::Index<E>().byName;
    // Finds the first name that does not sort before the text. For Item, "Wood_" stops at
    // "Wood_Box", and "wood" runs to the end because small letters sort after every capital.
    const auto found = std::ranges::lower_bound(byName, name, {}, &EnumEntry<E>::name);
    // Only full equality counts, so a prefix such as "Wood_" or an empty text gives nullopt. As in
    // FindValue, the end test has to precede the access to the name.
    if (found == byName.end() || found->name != name) return std::nullopt;
    // The text "Null" is an ordinary match where the list has such an entry: for Item it yields
    // Item::Null (-1), not nullopt. Callers must therefore tell "no such name" apart from "the
    // name Null".
    return found->value;
}

// Meant for a number that is about to be cast to E, because the cast itself accepts any int32_t. A
// range test would not do: for Item, 56 and 1000 are known but 57 to 999 are not. Likewise -1 is
// known for Item, Treasure and TreasureSpinEvent and for no other enumeration.
template <typename E>
bool IsKnownEnumValue(int32_t value) {
    return enum_detail::Index<E>().FindValue(value) != nullptr;
}

// The inverse of casting a number to E. It loses nothing for these enumerations, as their base
// type is int32_t, and it does not check that the value is in the table. E must be named
// explicitly only when it cannot be deduced from the argument.
template <typename E>
constexpr int32_t ToInt(E value) {
    return static_cast<int32_t>(value);
}

// Picture name of an item or treasure: decimal value, "_", name ("10000_SpinItem").
std::string SpriteName(Item item);
// A separate overload is needed because items and treasures share numbers: 0 is Coin as an Item
// and Xenaris as a Treasure, so the argument's type decides whose name is meant. A plain integer
// does not compile here, since scoped enums have no implicit conversion.
std::string SpriteName(Treasure treasure);

// Every enumeration as (type name, value/name pairs), for tools that list the vocabulary.
struct EnumTable {
    // A view, like the names in entries, so a table can be filled without copying text as long as
    // the views refer to the literals held by the traits.
    std::string_view typeName;
    // Holds numbers instead of enum values so that tables of different enumerations have one
    // common type and fit into a single vector. The price is that the type is known only through
    // typeName, which must be read together with a number to give it meaning.
    std::vector<std::pair<int32_t, std::string_view>> entries;
};
// Returns a vector by value, so the caller owns the list and may sort or filter it without
// affecting the tables that lookups use.
std::vector<EnumTable> AllEnumTables();
