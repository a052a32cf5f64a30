/*
 * Pairs the enumerators of eighteen enumerations with their names, in constant tables private to
 * this source. Two template specialisations per enumeration publish its table and its type name,
 * so generic code needs only the type to reach them. ToPairs and AllEnumTables drop the type and
 * give plain numbers with names, while SpriteName joins the number and the name of an item or
 * treasure. The tables are compile-time constants, ready before any start-up code runs. A new
 * enumeration needs a table, both specialisations and a row in AllEnumTables.
 */
#include "rulecore/Enums.h"

#include <array>

namespace {

// The written length guards one direction only: a 165th row does not compile, but removing a row
// without lowering the 164 leaves a blank entry with an empty name at the end. Change the number
// together with the list. This holds for the tables below as well. The number of an item comes
// from its enumerator and not from its position here, so moving a row changes the order of
// listings but not the number that belongs to a name.
constexpr std::array<EnumEntry<Item>, 164> kItemEntries{{
    {Item::Null, "Null"},
    {Item::Coin, "Coin"},
    {Item::Adventurer, "Adventurer"},
    {Item::Slime, "Slime"},
    {Item::Key, "Key"},
    {Item::Wood_Box, "Wood_Box"},
    {Item::Xenaris_Bless, "Xenaris_Bless"},
    {Item::Meat, "Meat"},
    {Item::Beer, "Beer"},
    {Item::Wood, "Wood"},
    {Item::Wood_Spirit, "Wood_Spirit"},
    {Item::Xenaris_Curse, "Xenaris_Curse"},
    {Item::Fairy, "Fairy"},
    {Item::Bless, "Bless"},
    {Item::Dragon_Egg, "Dragon_Egg"},
    {Item::Black_Rock, "Black_Rock"},
    {Item::Wood_Trap, "Wood_Trap"},
    {Item::Phoenix, "Phoenix"},
    {Item::Butcher, "Butcher"},
    {Item::Pig, "Pig"},
    {Item::Guard, "Guard"},
    {Item::Grave, "Grave"},
    {Item::Maid, "Maid"},
    {Item::Convent, "Convent"},
    {Item::Herb, "Herb"},
    {Item::Half_Elf, "Half_Elf"},
    {Item::Egg, "Egg"},
    {Item::Apple, "Apple"},
    {Item::Lizard_Tail, "Lizard_Tail"},
    {Item::Prayer, "Prayer"},
    {Item::Fish_Man, "Fish_Man"},
    {Item::Dungeon, "Dungeon"},
    {Item::Mermaid, "Mermaid"},
    {Item::Emerald_Turtle, "Emerald_Turtle"},
    {Item::Alligator, "Alligator"},
    {Item::Fire_Fish, "Fire_Fish"},
    {Item::Bait, "Bait"},
    {Item::Priest, "Priest"},
    {Item::Magician, "Magician"},
    {Item::Magic_Rock, "Magic_Rock"},
    {Item::Heretic, "Heretic"},
    {Item::Imp, "Imp"},
    {Item::Vampire_Essence, "Vampire_Essence"},
    {Item::Seducation_Adventurer, "Seducation_Adventurer"},
    {Item::Seducation_Priest, "Seducation_Priest"},
    {Item::Seducation_Magician, "Seducation_Magician"},
    {Item::Lower_Angel, "Lower_Angel"},
    {Item::Believer, "Believer"},
    {Item::Lower_Magician, "Lower_Magician"},
    {Item::Alchemist_Coin, "Alchemist_Coin"},
    {Item::Alchemist_Book, "Alchemist_Book"},
    {Item::Anti_Magic_Member, "Anti_Magic_Member"},
    {Item::Hunter, "Hunter"},
    {Item::Hi_Potion, "Hi_Potion"},
    {Item::Ghost, "Ghost"},
    {Item::Mandragora, "Mandragora"},
    {Item::Unicon, "Unicon"},
    {Item::Machine_Slime, "Machine_Slime"},
    {Item::Great_Bless, "Great_Bless"},
    {Item::Agnex_Curse, "Agnex_Curse"},
    {Item::Dragon_Cub, "Dragon_Cub"},
    {Item::Bronze_Box, "Bronze_Box"},
    {Item::Echidna_Curse, "Echidna_Curse"},
    {Item::Grand_Spirit, "Grand_Spirit"},
    {Item::Thief, "Thief"},
    {Item::Goblin, "Goblin"},
    {Item::Pub_Manager, "Pub_Manager"},
    {Item::Cemetory, "Cemetory"},
    {Item::Abbot, "Abbot"},
    {Item::Undead, "Undead"},
    {Item::Knight, "Knight"},
    {Item::Gatherer, "Gatherer"},
    {Item::Agnex_Bless, "Agnex_Bless"},
    {Item::Echidna_Bless, "Echidna_Bless"},
    {Item::Gold_Dragon_Egg, "Gold_Dragon_Egg"},
    {Item::FireBall, "FireBall"},
    {Item::Dwarf, "Dwarf"},
    {Item::Elf, "Elf"},
    {Item::Meat_Mania, "Meat_Mania"},
    {Item::Potion_Merchant, "Potion_Merchant"},
    {Item::Sea_Hunter, "Sea_Hunter"},
    {Item::Wolf, "Wolf"},
    {Item::Sapphire_Turtle, "Sapphire_Turtle"},
    {Item::Ice_Fish, "Ice_Fish"},
    {Item::Siren, "Siren"},
    {Item::IceBall, "IceBall"},
    {Item::Demon_Worshiper, "Demon_Worshiper"},
    {Item::Gargoyle, "Gargoyle"},
    {Item::Vampire, "Vampire"},
    {Item::Succubus, "Succubus"},
    {Item::Middle_Angel, "Middle_Angel"},
    {Item::Inquisitor, "Inquisitor"},
    {Item::Church, "Church"},
    {Item::Higher_Magician, "Higher_Magician"},
    {Item::Magic_School, "Magic_School"},
    {Item::White_Deer, "White_Deer"},
    {Item::Alchemist_Disciple, "Alchemist_Disciple"},
    {Item::Silver, "Silver"},
    {Item::Sage_Rock, "Sage_Rock"},
    {Item::Black_Magician, "Black_Magician"},
    {Item::Anti_Magic_Organization, "Anti_Magic_Organization"},
    {Item::Veteran_Hunter, "Veteran_Hunter"},
    {Item::Animal_Trainer, "Animal_Trainer"},
    {Item::Dark_Potion, "Dark_Potion"},
    {Item::Mana_Potion, "Mana_Potion"},
    {Item::Speed_Potion, "Speed_Potion"},
    {Item::Gold_Potion, "Gold_Potion"},
    {Item::Dark_Ball, "Dark_Ball"},
    {Item::Kraken_Wood_Box, "Kraken_Wood_Box"},
    {Item::Belzebub, "Belzebub"},
    {Item::Necromancer, "Necromancer"},
    {Item::Undead_Dragon_Cub, "Undead_Dragon_Cub"},
    {Item::Machine_Spider, "Machine_Spider"},
    {Item::Machine_Factory, "Machine_Factory"},
    {Item::Alter, "Alter"},
    {Item::Skeleton, "Skeleton"},
    {Item::Lord, "Lord"},
    {Item::Knight_Champion, "Knight_Champion"},
    {Item::Ork, "Ork"},
    {Item::Lulita_Bless, "Lulita_Bless"},
    {Item::ArchBishop, "ArchBishop"},
    {Item::Dragon, "Dragon"},
    {Item::Gold_Dragon_Cub, "Gold_Dragon_Cub"},
    {Item::Elder_Elf, "Elder_Elf"},
    {Item::Chef, "Chef"},
    {Item::Giant_Fish, "Giant_Fish"},
    {Item::Blood_Shark, "Blood_Shark"},
    {Item::Pirates, "Pirates"},
    {Item::Magician_Book, "Magician_Book"},
    {Item::Lulita_Curse, "Lulita_Curse"},
    {Item::Vision_Golem, "Vision_Golem"},
    {Item::Gold_Box, "Gold_Box"},
    {Item::Knight_Barrack, "Knight_Barrack"},
    {Item::Mimic, "Mimic"},
    {Item::Demon_Religion, "Demon_Religion"},
    {Item::Undead_Dragon, "Undead_Dragon"},
    {Item::Mammon, "Mammon"},
    {Item::Gold, "Gold"},
    {Item::Gabriel, "Gabriel"},
    {Item::Lucifer, "Lucifer"},
    {Item::Cross, "Cross"},
    {Item::Shabby_Magician, "Shabby_Magician"},
    {Item::Hands_Hunter, "Hands_Hunter"},
    {Item::Kraken_Bronze_Box, "Kraken_Bronze_Box"},
    {Item::Chaos_Potion, "Chaos_Potion"},
    {Item::Griffon, "Griffon"},
    {Item::Thunder_Bolt, "Thunder_Bolt"},
    {Item::Machine_Golem, "Machine_Golem"},
    {Item::King, "King"},
    {Item::Ork_King, "Ork_King"},
    {Item::Gain_Bless, "Gain_Bless"},
    {Item::Hades, "Hades"},
    {Item::Giant_Turtle, "Giant_Turtle"},
    {Item::Kraken, "Kraken"},
    {Item::Gain_Curse, "Gain_Curse"},
    {Item::Legend_Adventurer, "Legend_Adventurer"},
    {Item::Dia_Box, "Dia_Box"},
    {Item::Mikael, "Mikael"},
    {Item::Alchemist, "Alchemist"},
    {Item::Great_Magician, "Great_Magician"},
    {Item::Light_Goddess, "Light_Goddess"},
    {Item::SpinItem, "SpinItem"},
    {Item::RemoveItem, "RemoveItem"},
    {Item::SpaceItem, "SpaceItem"},
}};

// A name has meaning only together with its type. "Null" stands here and also in the tables of
// Item, ItemKind and TreasureSpinEvent, so a bare string has to be looked up in the table of the
// enumeration that the field expects.
constexpr std::array<EnumEntry<Treasure>, 81> kTreasureEntries{{
    {Treasure::Null, "Null"},
    {Treasure::Xenaris, "Xenaris"},
    {Treasure::Bandits, "Bandits"},
    {Treasure::Fairy_Shoes, "Fairy_Shoes"},
    {Treasure::Guard_Head, "Guard_Head"},
    {Treasure::Slime_Kill_Quest, "Slime_Kill_Quest"},
    {Treasure::Lucky_Coin, "Lucky_Coin"},
    {Treasure::Wood_Spirit_Kill_Quest, "Wood_Spirit_Kill_Quest"},
    {Treasure::Trader, "Trader"},
    {Treasure::Resurrection, "Resurrection"},
    {Treasure::Guild_Bank, "Guild_Bank"},
    {Treasure::Monster_Collect, "Monster_Collect"},
    {Treasure::Antique_Collector, "Antique_Collector"},
    {Treasure::Frying_Pan, "Frying_Pan"},
    {Treasure::Treasure_Map, "Treasure_Map"},
    {Treasure::Nun, "Nun"},
    {Treasure::Butcher_Knife, "Butcher_Knife"},
    {Treasure::Heavy_Drunk, "Heavy_Drunk"},
    {Treasure::Trash_Bag, "Trash_Bag"},
    {Treasure::Demon_Mark, "Demon_Mark"},
    {Treasure::Explorer_Compass, "Explorer_Compass"},
    {Treasure::C_Guild_Badge, "C_Guild_Badge"},
    {Treasure::Time_Magician, "Time_Magician"},
    {Treasure::GraveKeeper, "GraveKeeper"},
    {Treasure::TrashCan, "TrashCan"},
    {Treasure::Believer_Prayer, "Believer_Prayer"},
    {Treasure::Miner, "Miner"},
    {Treasure::Old_Elf, "Old_Elf"},
    {Treasure::Alchemist_Rock, "Alchemist_Rock"},
    {Treasure::Maid_Chief, "Maid_Chief"},
    {Treasure::Bonus, "Bonus"},
    {Treasure::Sea, "Sea"},
    {Treasure::Guild_SafeRule, "Guild_SafeRule"},
    {Treasure::Vampire_Lord, "Vampire_Lord"},
    {Treasure::Evangelist, "Evangelist"},
    {Treasure::Bishop, "Bishop"},
    {Treasure::Mgaic_TextBook, "Mgaic_TextBook"},
    {Treasure::Practice_Magic_Cane, "Practice_Magic_Cane"},
    {Treasure::Black_Magic_Offering, "Black_Magic_Offering"},
    {Treasure::Anti_Magic_Emblem, "Anti_Magic_Emblem"},
    {Treasure::Sleep_Anesthesia_Gun, "Sleep_Anesthesia_Gun"},
    {Treasure::Machine_Parts, "Machine_Parts"},
    {Treasure::Goblin_Kill_Quest, "Goblin_Kill_Quest"},
    {Treasure::Stone_Statues, "Stone_Statues"},
    {Treasure::Rich_MagicBook, "Rich_MagicBook"},
    {Treasure::Human_Hunter, "Human_Hunter"},
    {Treasure::Elder_Dragon, "Elder_Dragon"},
    {Treasure::Witch, "Witch"},
    {Treasure::Trahs_Collection_Box, "Trahs_Collection_Box"},
    {Treasure::Magic_Key, "Magic_Key"},
    {Treasure::Fire_Pit, "Fire_Pit"},
    {Treasure::Novice_Magician_Cane, "Novice_Magician_Cane"},
    {Treasure::Alchemist_Magic_Mark, "Alchemist_Magic_Mark"},
    {Treasure::B_Guild_Badge, "B_Guild_Badge"},
    {Treasure::Charm_Ring, "Charm_Ring"},
    {Treasure::Elixir, "Elixir"},
    {Treasure::Gold_Fish, "Gold_Fish"},
    {Treasure::Bible, "Bible"},
    {Treasure::Gold_Neckless, "Gold_Neckless"},
    {Treasure::Jewel_Box, "Jewel_Box"},
    {Treasure::Anti_Magic_Leader, "Anti_Magic_Leader"},
    {Treasure::Hunt_Emblem, "Hunt_Emblem"},
    {Treasure::Rich, "Rich"},
    {Treasure::Castle, "Castle"},
    {Treasure::Monster_Hunter, "Monster_Hunter"},
    {Treasure::Question_Box, "Question_Box"},
    {Treasure::Dragon_Trainer, "Dragon_Trainer"},
    {Treasure::Ancient_Ruins, "Ancient_Ruins"},
    {Treasure::Undead_Pig, "Undead_Pig"},
    {Treasure::Nobility, "Nobility"},
    {Treasure::Lucky_Charm, "Lucky_Charm"},
    {Treasure::Newbie_Wizard, "Newbie_Wizard"},
    {Treasure::Gold_Turtle, "Gold_Turtle"},
    {Treasure::A_Guild_Badge, "A_Guild_Badge"},
    {Treasure::Belial, "Belial"},
    {Treasure::Destroyer, "Destroyer"},
    {Treasure::Dragon_Knight, "Dragon_Knight"},
    {Treasure::Sea_Goddess, "Sea_Goddess"},
    {Treasure::Lucky_Sword, "Lucky_Sword"},
    {Treasure::S_Guild_Badge, "S_Guild_Badge"},
    {Treasure::Hunt_Team, "Hunt_Team"},
}};

// There is no "Null" row, so a rarity has no neutral name that content could write. "Normal" is
// also a StageDifficulty name; the two are unrelated values of different types.
constexpr std::array<EnumEntry<ItemRare>, 4> kItemRareEntries{{
    {ItemRare::Normal, "Normal"},
    {ItemRare::Rare, "Rare"},
    {ItemRare::Epic, "Epic"},
    {ItemRare::Unique, "Unique"},
}};

// Several kinds share their text with an item, among them "Alchemist", "Bless", "Dragon", "Elf",
// "Undead" and "Wood". The enumerator in each row keeps them apart: ItemKind::Dragon is a
// different type from Item::Dragon, and one cannot be put in the other's table by mistake.
constexpr std::array<EnumEntry<ItemKind>, 19> kItemKindEntries{{
    {ItemKind::Null, "Null"},       {ItemKind::Alchemist, "Alchemist"},
    {ItemKind::Angel, "Angel"},     {ItemKind::Bless, "Bless"},
    {ItemKind::Box, "Box"},         {ItemKind::Character, "Character"},
    {ItemKind::Curse, "Curse"},     {ItemKind::Devil, "Devil"},
    {ItemKind::Dragon, "Dragon"},   {ItemKind::Elf, "Elf"},
    {ItemKind::Food, "Food"},       {ItemKind::Kingdom, "Kingdom"},
    {ItemKind::Machine, "Machine"}, {ItemKind::Magic, "Magic"},
    {ItemKind::Potion, "Potion"},   {ItemKind::Sea, "Sea"},
    {ItemKind::Undead, "Undead"},   {ItemKind::Wood, "Wood"},
    {ItemKind::Hunt, "Hunt"},
}};

// The three job names are item names too, and they return in Intro_Inven_Kind. Code that turns a
// job into one of those has to convert it explicitly, since the shared text creates no link
// between the types.
constexpr std::array<EnumEntry<Job>, 3> kJobEntries{{
    {Job::Adventurer, "Adventurer"},
    {Job::Priest, "Priest"},
    {Job::Magician, "Magician"},
}};

// Adding a difficulty here gives it a name but no bonus: RunResults compares with Normal and Hard
// by hand, and any other value keeps the factor 1 and an empty bonus text.
constexpr std::array<EnumEntry<StageDifficulty>, 3> kStageDifficultyEntries{{
    {StageDifficulty::Easy, "Easy"},
    {StageDifficulty::Normal, "Normal"},
    {StageDifficulty::Hard, "Hard"},
}};

// "Main" is also the name of a piece of music in the BGM table, so a log or file that prints only
// the name needs the type name beside it.
constexpr std::array<EnumEntry<GameState>, 4> kGameStateEntries{{
    {GameState::Main, "Main"},
    {GameState::SelectItem, "SelectItem"},
    {GameState::SelectTreasure, "SelectTreasure"},
    {GameState::PayTax, "PayTax"},
}};

// A new action needs more than a row here. RunResults has its own list of line order and its own
// switch for the displayed text; without the first the action pays nothing, and without the second
// its line has an empty name.
constexpr std::array<EnumEntry<ExperienceAct>, 6> kExperienceActEntries{{
    {ExperienceAct::Item_Add, "Item_Add"},
    {ExperienceAct::Item_Remove, "Item_Remove"},
    {ExperienceAct::Treasure_Add, "Treasure_Add"},
    {ExperienceAct::Spin, "Spin"},
    {ExperienceAct::Tax, "Tax"},
    {ExperienceAct::Clear, "Clear"},
}};

// These are the kinds without the "SpinEvent_" prefix that class names carry: the class
// "SpinEvent_Near_Item_Gold" corresponds to "Near_Item_Gold" here. EffectRegistry looks up full
// class names and does not consult this table, so a row here does not make an effect available to
// content; its class has to be registered as well. Unlike TreasureSpinEvent, this list has no
// "Null" row.
constexpr std::array<EnumEntry<SpinEvent>, 32> kSpinEventEntries{{
    {SpinEvent::AddItem, "AddItem"},
    {SpinEvent::AddItem_Turn_RemoveSelf, "AddItem_Turn_RemoveSelf"},
    {SpinEvent::Add_Percent_Item, "Add_Percent_Item"},
    {SpinEvent::Add_Percent_Gold, "Add_Percent_Gold"},
    {SpinEvent::RemoveSelf_NearItem, "RemoveSelf_NearItem"},
    {SpinEvent::Remove_NearItem, "Remove_NearItem"},
    {SpinEvent::Remove_NearItem_And_PlusGold, "Remove_NearItem_And_PlusGold"},
    {SpinEvent::Remove_NearItem_And_Plus_Gold_Multiple_Column,
     "Remove_NearItem_And_Plus_Gold_Multiple_Column"},
    {SpinEvent::Remove_NearItem_And_PlusItem, "Remove_NearItem_And_PlusItem"},
    {SpinEvent::Remove_NearItem_And_Plus_Specific_Item, "Remove_NearItem_And_Plus_Specific_Item"},
    {SpinEvent::Remove_NearItem_And_Plus_Random_Item, "Remove_NearItem_And_Plus_Random_Item"},
    {SpinEvent::Remove_NearItem_Add_Eternal_Gold, "Remove_NearItem_Add_Eternal_Gold"},
    {SpinEvent::Remove_NearItem_Add_Plus_Inven_Item_Gold, "Remove_NearItem_Add_Plus_Inven_Item_Gold"},
    {SpinEvent::Remove_NearItem_Stack_PlusItem, "Remove_NearItem_Stack_PlusItem"},
    {SpinEvent::Remove_NearItem_Stack_PlusGold, "Remove_NearItem_Stack_PlusGold"},
    {SpinEvent::Remove_NearItem_Stack_Add_Eternal_Gold, "Remove_NearItem_Stack_Add_Eternal_Gold"},
    {SpinEvent::Remove_NearItem_Stack_PlusTreasure, "Remove_NearItem_Stack_PlusTreasure"},
    {SpinEvent::Remove_NearItem_Stack_Near_Item_Near_Gold, "Remove_NearItem_Stack_Near_Item_Near_Gold"},
    {SpinEvent::Remove_NearItem_Turn_PlusItem, "Remove_NearItem_Turn_PlusItem"},
    {SpinEvent::Turn_PlusGold, "Turn_PlusGold"},
    {SpinEvent::Turn_ChangeItem, "Turn_ChangeItem"},
    {SpinEvent::Turn_RemoveSelf, "Turn_RemoveSelf"},
    {SpinEvent::Row_Item_Gold, "Row_Item_Gold"},
    {SpinEvent::Near_Item_Gold, "Near_Item_Gold"},
    {SpinEvent::Near_Item_Near_Gold_Multiple, "Near_Item_Near_Gold_Multiple"},
    {SpinEvent::Near_Item_Near_Gold, "Near_Item_Near_Gold"},
    {SpinEvent::Near_Slot_Near_Gold_Multiple, "Near_Slot_Near_Gold_Multiple"},
    {SpinEvent::Change_Percent_Item, "Change_Percent_Item"},
    {SpinEvent::Change_Percent_Near_Item, "Change_Percent_Near_Item"},
    {SpinEvent::Inven_Item_Plus_Gold, "Inven_Item_Plus_Gold"},
    {SpinEvent::Add_RarePercent, "Add_RarePercent"},
    {SpinEvent::No_Near_Empty_Slot_RemoveSelf, "No_Near_Empty_Slot_RemoveSelf"},
}};

// DestroyEventBase::GetDestroyEvent returns one of these values, and CheckSameDestroyEvent
// compares with it. "Add_Gold" and "Add_Item" name treasure destroy events too, which are values
// of another type.
constexpr std::array<EnumEntry<DestroyEvent>, 8> kDestroyEventEntries{{
    {DestroyEvent::Add_Gold, "Add_Gold"},
    {DestroyEvent::Add_Gold_Per_Spin, "Add_Gold_Per_Spin"},
    {DestroyEvent::Add_Item, "Add_Item"},
    {DestroyEvent::Add_Relic, "Add_Relic"},
    {DestroyEvent::Add_Random_Relic, "Add_Random_Relic"},
    {DestroyEvent::Add_Random_Item, "Add_Random_Item"},
    {DestroyEvent::Next_Add_Must_Rare, "Next_Add_Must_Rare"},
    {DestroyEvent::Near_Slot_Gold_Multiple, "Near_Slot_Gold_Multiple"},
}};

// Some names differ only by a suffix, as "Item_Add_SpinGold", "Item_Add_SpinGold_Multiple" and
// "Item_Add_SpinGold_Turn_Remove" do. Names are matched whole and with their case, so a shortened
// name selects the shorter kind instead of failing. "Near_Item_Gold" occurs among the item spin
// events as well.
constexpr std::array<EnumEntry<TreasureSpinEvent>, 33> kTreasureSpinEventEntries{{
    {TreasureSpinEvent::Null, "Null"},
    {TreasureSpinEvent::Item_Add_SpinGold, "Item_Add_SpinGold"},
    {TreasureSpinEvent::Item_Add_SpinGold_Multiple, "Item_Add_SpinGold_Multiple"},
    {TreasureSpinEvent::Item_Add_SpinGold_Turn_Remove, "Item_Add_SpinGold_Turn_Remove"},
    {TreasureSpinEvent::Item_Add_DestroyGold, "Item_Add_DestroyGold"},
    {TreasureSpinEvent::Item_Add_DestroyGold_Multiple, "Item_Add_DestroyGold_Multiple"},
    {TreasureSpinEvent::Item_Add_RarePercent, "Item_Add_RarePercent"},
    {TreasureSpinEvent::If_Item_Removed_Plus_Item, "If_Item_Removed_Plus_Item"},
    {TreasureSpinEvent::If_Item_Add_Plus_Gold, "If_Item_Add_Plus_Gold"},
    {TreasureSpinEvent::If_Specific_Item_Destroy_Specific_Item_Plus_Gold,
     "If_Specific_Item_Destroy_Specific_Item_Plus_Gold"},
    {TreasureSpinEvent::Item_No_SpinEvent, "Item_No_SpinEvent"},
    {TreasureSpinEvent::Item_Choice_Remove_Add_Item, "Item_Choice_Remove_Add_Item"},
    {TreasureSpinEvent::Item_Change_Upgrade_Percent, "Item_Change_Upgrade_Percent"},
    {TreasureSpinEvent::Item_Change_Add_Gold, "Item_Change_Add_Gold"},
    {TreasureSpinEvent::Item_Percent_Destroy, "Item_Percent_Destroy"},
    {TreasureSpinEvent::Near_Item_Gold, "Near_Item_Gold"},
    {TreasureSpinEvent::Destroy_Percent_Plus_Gold, "Destroy_Percent_Plus_Gold"},
    {TreasureSpinEvent::Destroy_Percent_Plus_Item, "Destroy_Percent_Plus_Item"},
    {TreasureSpinEvent::Destroy_Item_Percent_Plus_Item, "Destroy_Item_Percent_Plus_Item"},
    {TreasureSpinEvent::Destroy_Item_Plus_Stack_Remove_Tax, "Destroy_Item_Plus_Stack_Remove_Tax"},
    {TreasureSpinEvent::All_Item_Destroy_Plus_Stack_Spin_Gold, "All_Item_Destroy_Plus_Stack_Spin_Gold"},
    {TreasureSpinEvent::Item_Destroy_Plus_Stack_Spin_Gold, "Item_Destroy_Plus_Stack_Spin_Gold"},
    {TreasureSpinEvent::Add_Item, "Add_Item"},
    {TreasureSpinEvent::Spin_Gold, "Spin_Gold"},
    {TreasureSpinEvent::Spin_Item, "Spin_Item"},
    {TreasureSpinEvent::Spin_End_Specific_Gold, "Spin_End_Specific_Gold"},
    {TreasureSpinEvent::SpinItem_Gold, "SpinItem_Gold"},
    {TreasureSpinEvent::SpinItem_Item, "SpinItem_Item"},
    {TreasureSpinEvent::RemoveItem_Item, "RemoveItem_Item"},
    {TreasureSpinEvent::RemoveItem_Gold, "RemoveItem_Gold"},
    {TreasureSpinEvent::Turn_Remove, "Turn_Remove"},
    {TreasureSpinEvent::Turn_Spin_Gold, "Turn_Spin_Gold"},
    {TreasureSpinEvent::Tax_NoMoney_Skip, "Tax_NoMoney_Skip"},
}};

// Both names also stand in the DestroyEvent table, in the same order. The separate type is what
// prevents an item's destroy kind from being passed where a treasure's is expected.
constexpr std::array<EnumEntry<TreasureDestroyEvent>, 2> kTreasureDestroyEventEntries{{
    {TreasureDestroyEvent::Add_Item, "Add_Item"},
    {TreasureDestroyEvent::Add_Gold, "Add_Gold"},
}};

// The strings are the values of the "Quest" member in quests.json, such as "Spin". Matching is
// exact, so a row and the content have to agree letter for letter, and changing a string here
// means changing the content with it. "End" is an ordinary row: code that walks the table meets it
// after the other quests, and its name is found like theirs.
constexpr std::array<EnumEntry<Quest>, 24> kQuestEntries{{
    {Quest::Destroy_Monster, "Destroy_Monster"},
    {Quest::Spin, "Spin"},
    {Quest::Use_Remove_Item, "Use_Remove_Item"},
    {Quest::Use_Spin_Item, "Use_Spin_Item"},
    {Quest::Destroy_Box, "Destroy_Box"},
    {Quest::Destory_Potion, "Destory_Potion"},
    {Quest::Add_Prayer, "Add_Prayer"},
    {Quest::Add_Hades, "Add_Hades"},
    {Quest::Add_Meat, "Add_Meat"},
    {Quest::Destroy_Undead, "Destroy_Undead"},
    {Quest::Add_Curse, "Add_Curse"},
    {Quest::Destroy_Herb, "Destroy_Herb"},
    {Quest::Destroy_Grave, "Destroy_Grave"},
    {Quest::Destroy_Food, "Destroy_Food"},
    {Quest::Add_Bless, "Add_Bless"},
    {Quest::Add_Elf, "Add_Elf"},
    {Quest::Destroy_Elf, "Destroy_Elf"},
    {Quest::Add_Egg, "Add_Egg"},
    {Quest::Add_Mermaid, "Add_Mermaid"},
    {Quest::Add_Dragon, "Add_Dragon"},
    {Quest::Destroy_Sea, "Destroy_Sea"},
    {Quest::Destroy_Sea_King, "Destroy_Sea_King"},
    {Quest::Add_Animal, "Add_Animal"},
    {Quest::End, "End"},
}};

// The names are the class names of quest rules without their "QuestEvent_" prefix:
// "QuestEvent_Spin" in quests.json belongs to "Spin". That same text is also a Quest and an
// ExperienceAct, each with its own type.
constexpr std::array<EnumEntry<QuestEvent>, 3> kQuestEventEntries{{
    {QuestEvent::Spin, "Spin"},
    {QuestEvent::Destroy_Item, "Destroy_Item"},
    {QuestEvent::Add_Item, "Add_Item"},
}};

// "None" is the neutral row here, where other tables use "Null"; a lookup of "Null" as an effect
// finds nothing.
constexpr std::array<EnumEntry<Effect>, 29> kEffectEntries{{
    {Effect::None, "None"},
    {Effect::Blade, "Blade"},
    {Effect::Shake, "Shake"},
    {Effect::WaterS, "WaterS"},
    {Effect::Smoke_Explosion, "Smoke_Explosion"},
    {Effect::Energy_Hit, "Energy_Hit"},
    {Effect::Energy_Circle, "Energy_Circle"},
    {Effect::Water_Up, "Water_Up"},
    {Effect::Heart, "Heart"},
    {Effect::Fire_Blade, "Fire_Blade"},
    {Effect::Acid_Hit, "Acid_Hit"},
    {Effect::Fire_Breath, "Fire_Breath"},
    {Effect::Electric_Blade, "Electric_Blade"},
    {Effect::Fire_Upgrade, "Fire_Upgrade"},
    {Effect::Dust, "Dust"},
    {Effect::Water_Circle, "Water_Circle"},
    {Effect::Energy_Double_Hit, "Energy_Double_Hit"},
    {Effect::Energy_Blink, "Energy_Blink"},
    {Effect::Energy_Upgrade, "Energy_Upgrade"},
    {Effect::Acid_Circle, "Acid_Circle"},
    {Effect::Fire_Explosion, "Fire_Explosion"},
    {Effect::Green_Smoke_Explosion, "Green_Smoke_Explosion"},
    {Effect::Water_Hit, "Water_Hit"},
    {Effect::Purple_Hit, "Purple_Hit"},
    {Effect::Red_Smoke_Explosion, "Red_Smoke_Explosion"},
    {Effect::Double_Blade, "Double_Blade"},
    {Effect::Fire_Cook, "Fire_Cook"},
    {Effect::Energy_Bomb, "Energy_Bomb"},
    {Effect::Thunder, "Thunder"},
}};

// The digit in a name is part of its text. The number behind "Coin_1" is whatever the enumerator
// holds, so it must be taken from the value and not read from the name.
constexpr std::array<EnumEntry<SFX>, 8> kSFXEntries{{
    {SFX::Coin_1, "Coin_1"},
    {SFX::Coin_2, "Coin_2"},
    {SFX::Coin_3, "Coin_3"},
    {SFX::Coin_4, "Coin_4"},
    {SFX::Coin_5, "Coin_5"},
    {SFX::Coin_6, "Coin_6"},
    {SFX::Coin_7, "Coin_7"},
    {SFX::Coin_8, "Coin_8"},
}};

// A row gives a piece of music its name and nothing more; it neither loads nor plays anything.
constexpr std::array<EnumEntry<BGM>, 4> kBGMEntries{{
    {BGM::Intro, "Intro"},
    {BGM::Main, "Main"},
    {BGM::GameOver, "GameOver"},
    {BGM::GameClear, "GameClear"},
}};

// The three job names follow "Common", so each stands one place later than in the Job table. An
// index into one table therefore picks a different name in the other: index 1 is "Adventurer" here
// and "Priest" there.
constexpr std::array<EnumEntry<Intro_Inven_Kind>, 4> kIntro_Inven_KindEntries{{
    {Intro_Inven_Kind::Common, "Common"},
    {Intro_Inven_Kind::Adventurer, "Adventurer"},
    {Intro_Inven_Kind::Priest, "Priest"},
    {Intro_Inven_Kind::Magician, "Magician"},
}};

// Drops the enumeration type so that tables of different enumerations fit in one list. The pairs
// keep the table's order, which need not be numeric order. The names are not copied: they refer to
// string literals, which last as long as the program, so the result may be kept.
template <typename E>
std::vector<std::pair<int32_t, std::string_view>> ToPairs() {
    std::vector<std::pair<int32_t, std::string_view>> pairs;
    for (const EnumEntry<E>& entry : EnumEntries<E>()) pairs.emplace_back(ToInt(entry.value), entry.name);
    return pairs;
}

// Joins number and name with an underscore, so a value of 3 named "Slime" would give "3_Slime".
// Both parts matter to a file named this way: renumbering or renaming an enumerator changes the
// result. A value outside the table has an empty name and gives only its number and the
// underscore, as in "999_".
template <typename E>
std::string MakeSpriteName(E value) {
    return std::to_string(ToInt(value)) + "_" + std::string(EnumName(value));
}

}  // namespace

// The array turns into a span, a pointer and a length, without copying a row. It stays valid
// because the table has static storage. Callers see neither the array nor its size in the type, so
// a table can grow without any change to them. Walking the items includes "Null" at the start and
// "SpinItem", "RemoveItem" and "SpaceItem" at the end; a caller that does not want these has to
// skip them.
template <>
std::span<const EnumEntry<Item>> EnumEntries<Item>() {
    return kItemEntries;
}
// The type name is written by hand, because the language offers no portable way to get it from the
// type. Nothing compares it with the real name, so renaming an enumeration means editing this
// string too. EnumCodecOf stores it as typeName.
template <>
std::string_view EnumTypeName<Item>() {
    return "Item";
}

// The element type carries the enumeration, so returning another enumeration's table from one of
// these functions does not compile.
template <>
std::span<const EnumEntry<Treasure>> EnumEntries<Treasure>() {
    return kTreasureEntries;
}
template <>
std::string_view EnumTypeName<Treasure>() {
    return "Treasure";
}

template <>
std::span<const EnumEntry<ItemRare>> EnumEntries<ItemRare>() {
    return kItemRareEntries;
}
// A wrong string here would compile, unlike a wrong table in the function above; it would only
// show where the name is printed or used as a key.
template <>
std::string_view EnumTypeName<ItemRare>() {
    return "ItemRare";
}

// The rows come in the order they are written, with "Hunt" after "Wood" and so outside the
// alphabetical run; sort a copy where order matters.
template <>
std::span<const EnumEntry<ItemKind>> EnumEntries<ItemKind>() {
    return kItemKindEntries;
}
template <>
std::string_view EnumTypeName<ItemKind>() {
    return "ItemKind";
}

// The span gives read-only access, since its elements are const; a caller that wants to filter or
// reorder the jobs works on its own copy.
template <>
std::span<const EnumEntry<Job>> EnumEntries<Job>() {
    return kJobEntries;
}
template <>
std::string_view EnumTypeName<Job>() {
    return "Job";
}

template <>
std::span<const EnumEntry<StageDifficulty>> EnumEntries<StageDifficulty>() {
    return kStageDifficultyEntries;
}
template <>
std::string_view EnumTypeName<StageDifficulty>() {
    return "StageDifficulty";
}

// The span knows its length, so a loop over the states needs no separate count and no closing
// marker.
template <>
std::span<const EnumEntry<GameState>> EnumEntries<GameState>() {
    return kGameStateEntries;
}
template <>
std::string_view EnumTypeName<GameState>() {
    return "GameState";
}

template <>
std::span<const EnumEntry<ExperienceAct>> EnumEntries<ExperienceAct>() {
    return kExperienceActEntries;
}
template <>
std::string_view EnumTypeName<ExperienceAct>() {
    return "ExperienceAct";
}

// Finding a name by walking the rows takes time in proportion to the table, here up to 32
// comparisons; code that asks often does better to keep the value.
template <>
std::span<const EnumEntry<SpinEvent>> EnumEntries<SpinEvent>() {
    return kSpinEventEntries;
}
template <>
std::string_view EnumTypeName<SpinEvent>() {
    return "SpinEvent";
}

template <>
std::span<const EnumEntry<DestroyEvent>> EnumEntries<DestroyEvent>() {
    return kDestroyEventEntries;
}
template <>
std::string_view EnumTypeName<DestroyEvent>() {
    return "DestroyEvent";
}

template <>
std::span<const EnumEntry<TreasureSpinEvent>> EnumEntries<TreasureSpinEvent>() {
    return kTreasureSpinEventEntries;
}
// The name differs from "SpinEvent" as well as from "TreasureDestroyEvent", which lets a table or
// message tell apart kinds whose own names coincide.
template <>
std::string_view EnumTypeName<TreasureSpinEvent>() {
    return "TreasureSpinEvent";
}

template <>
std::span<const EnumEntry<TreasureDestroyEvent>> EnumEntries<TreasureDestroyEvent>() {
    return kTreasureDestroyEventEntries;
}
template <>
std::string_view EnumTypeName<TreasureDestroyEvent>() {
    return "TreasureDestroyEvent";
}

// A count taken from this span includes the "End" row: its size is 24, with 23 rows before that
// one.
template <>
std::span<const EnumEntry<Quest>> EnumEntries<Quest>() {
    return kQuestEntries;
}
template <>
std::string_view EnumTypeName<Quest>() {
    return "Quest";
}

template <>
std::span<const EnumEntry<QuestEvent>> EnumEntries<QuestEvent>() {
    return kQuestEventEntries;
}
template <>
std::string_view EnumTypeName<QuestEvent>() {
    return "QuestEvent";
}

// The span includes "None", so a list of effects to choose from starts with the choice of no
// effect.
template <>
std::span<const EnumEntry<Effect>> EnumEntries<Effect>() {
    return kEffectEntries;
}
template <>
std::string_view EnumTypeName<Effect>() {
    return "Effect";
}

template <>
std::span<const EnumEntry<SFX>> EnumEntries<SFX>() {
    return kSFXEntries;
}
template <>
std::string_view EnumTypeName<SFX>() {
    return "SFX";
}

template <>
std::span<const EnumEntry<BGM>> EnumEntries<BGM>() {
    return kBGMEntries;
}
template <>
std::string_view EnumTypeName<BGM>() {
    return "BGM";
}

// EnumEntries and EnumTypeName are full specialisations, which are ordinary functions and not
// templates. They are therefore defined once, in this source, and not in a header that several
// sources include.
template <>
std::span<const EnumEntry<Intro_Inven_Kind>> EnumEntries<Intro_Inven_Kind>() {
    return kIntro_Inven_KindEntries;
}
template <>
std::string_view EnumTypeName<Intro_Inven_Kind>() {
    return "Intro_Inven_Kind";
}

// MakeSpriteName is private to this source, so these two overloads decide which enumerations have
// sprite names: items and treasures.
std::string SpriteName(Item item) {
    return MakeSpriteName(item);
}

// The text does not say whether it belongs to an item or a treasure. Callers have to keep the two
// sets apart themselves, since an equal number and name in both would give equal strings.
std::string SpriteName(Treasure treasure) {
    return MakeSpriteName(treasure);
}

// Builds the whole list anew on each call, so a caller that needs it repeatedly should keep the
// result. The order of the rows is the order of the returned tables. An enumeration without a row
// here still works through its templates but is absent from this list, and the compiler does not
// notice.
std::vector<EnumTable> AllEnumTables() {
    // Each row names its type twice, and the two have to match. ToPairs has already dropped the
    // type, so a row with EnumTypeName<Item>() and ToPairs<Treasure>() would compile and publish
    // the treasures under the name "Item".
    return {
        {EnumTypeName<Item>(), ToPairs<Item>()},
        {EnumTypeName<Treasure>(), ToPairs<Treasure>()},
        {EnumTypeName<ItemRare>(), ToPairs<ItemRare>()},
        {EnumTypeName<ItemKind>(), ToPairs<ItemKind>()},
        {EnumTypeName<Job>(), ToPairs<Job>()},
        {EnumTypeName<StageDifficulty>(), ToPairs<StageDifficulty>()},
        {EnumTypeName<GameState>(), ToPairs<GameState>()},
        {EnumTypeName<ExperienceAct>(), ToPairs<ExperienceAct>()},
        {EnumTypeName<SpinEvent>(), ToPairs<SpinEvent>()},
        {EnumTypeName<DestroyEvent>(), ToPairs<DestroyEvent>()},
        {EnumTypeName<TreasureSpinEvent>(), ToPairs<TreasureSpinEvent>()},
        {EnumTypeName<TreasureDestroyEvent>(), ToPairs<TreasureDestroyEvent>()},
        {EnumTypeName<Quest>(), ToPairs<Quest>()},
        {EnumTypeName<QuestEvent>(), ToPairs<QuestEvent>()},
        {EnumTypeName<Effect>(), ToPairs<Effect>()},
        {EnumTypeName<SFX>(), ToPairs<SFX>()},
        {EnumTypeName<BGM>(), ToPairs<BGM>()},
        {EnumTypeName<Intro_Inven_Kind>(), ToPairs<Intro_Inven_Kind>()},
    };
}
