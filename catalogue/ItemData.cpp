/*
 * Turns an item record into display text and lists its authored fields for visitors. Rarity and
 * family lookups scan small constant tables, while the family icon comes from whichever catalogue
 * is installed at the time of the call. The single-line functions each fill one format string, and
 * Sort_ItemDescription joins their results and expands the whole block.
 */
#include "catalogue/ItemData.h"

#include <array>

#include "catalogue/DescriptionExpander.h"
#include "catalogue/ItemManager.h"
#include "catalogue/RecordText.h"
#include "catalogue/RecordVisitor.h"

namespace {

struct RareLook {
    ItemRare rare;
    std::string_view text;
    RgbColor color;
};

constexpr std::array<RareLook, 4> kRareLooks{{
    {ItemRare::Normal, "일반", {0, 0, 0}},
    {ItemRare::Rare, "희귀", {0, 128, 229}},
    {ItemRare::Epic, "특별", {183, 0, 229}},
    {ItemRare::Unique, "전설", {229, 0, 20}},
}};

// A linear scan that gives nullptr for a value outside the table, which both rarity getters turn
// into their fallback.
const RareLook* FindRareLook(ItemRare rare) {
    for (const RareLook& look : kRareLooks) {
        if (look.rare == rare) return &look;
    }
    return nullptr;
}

struct KindText {
    ItemKind kind;
    std::string_view text;
};

// Null and Hunt have no display text.
constexpr std::array<KindText, 17> kKindTexts{{
    {ItemKind::Alchemist, "연금술"},
    {ItemKind::Angel, "천사"},
    {ItemKind::Bless, "축복"},
    {ItemKind::Box, "상자"},
    {ItemKind::Character, "캐릭터"},
    {ItemKind::Curse, "저주"},
    {ItemKind::Devil, "악마"},
    {ItemKind::Dragon, "용"},
    {ItemKind::Elf, "엘프"},
    {ItemKind::Food, "음식"},
    {ItemKind::Kingdom, "왕국"},
    {ItemKind::Machine, "기계"},
    {ItemKind::Magic, "마법"},
    {ItemKind::Potion, "포션"},
    {ItemKind::Sea, "바다"},
    {ItemKind::Undead, "언데드"},
    {ItemKind::Wood, "숲"},
}};

}  // namespace

RgbColor ItemData::GetRareColor(ItemRare rare) {
    const RareLook* look = FindRareLook(rare);
    return look ? look->color : RgbColor{};
}

std::string_view ItemData::GetRareStr(ItemRare rare) {
    const RareLook* look = FindRareLook(rare);
    return look ? look->text : std::string_view();
}

std::string_view ItemData::GetKindStr(ItemKind kind) {
    for (const KindText& entry : kKindTexts) {
        if (entry.kind == kind) return entry.text;
    }
    return {};
}

ImageRef ItemData::GetKindImage(ItemKind kind) {
    if (kind == ItemKind::Null) return {};
    // The result is copied out of the map, so it stays valid after another catalogue is installed.
    const std::map<ItemKind, ImageRef>& images = ItemManager::Instance().ItemKindImages;
    const auto found = images.find(kind);
    return found != images.end() ? found->second : ImageRef{};
}

std::string ItemData::GetNameStr() const {
    return RecordText::NonBreakingWords(Name);
}

std::string ItemData::GetGoldStr(float indent) const {
    // Zero gold gives an empty line, which Sort_ItemDescription drops. A negative amount is not
    // zero and still gets its line.
    if (SpinGold == 0) return {};
    return RecordText::Fill(GoldFormat, std::to_string(SpinGold), indent);
}

std::string ItemData::GetNear_DescriptionStr(float indent) const {
    return RecordText::DescriptionLine(Near_DescriptionFormat, Near_Description, indent);
}

std::string ItemData::GetDestory_DescriptionStr(float indent) const {
    return RecordText::DescriptionLine(Destroy_DescriptionFormat, Destroy_Description, indent);
}

std::string ItemData::GetDeathrattle_DescriptionStr(float indent) const {
    return RecordText::DescriptionLine(Deathrattle_DescriptionFormat, Deathrattle_Description, indent);
}

std::string ItemData::GetDescriptionStr(float indent) const {
    return RecordText::DescriptionLine(DescriptionFormat, Description, indent);
}

std::string ItemData::Sort_ItemDescription(float indent) const {
    // This array fixes the display order: the effect line comes before the last words, although
    // the record lists its fields in another order.
    const std::array<std::string, 5> lines{
        GetGoldStr(indent),        GetNear_DescriptionStr(indent),        GetDestory_DescriptionStr(indent),
        GetDescriptionStr(indent), GetDeathrattle_DescriptionStr(indent),
    };
    std::string block;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        // The break goes in front of every line but the first one kept, so a record with only gold
        // and an effect gives two lines and one break, with none at either end.
        if (!block.empty()) block += '\n';
        block += line;
    }
    // Expansion runs once over the joined block, after the formats are filled, so it sees the
    // format markup as well as the authored text.
    return ExpandDescription(block, true);
}

// The quoted names are the keys of the authored JSON, so changing one makes existing content
// report an unknown field and fall back to the default.
void ItemData::VisitFields(RecordVisitor& fields) {
    fields.Field("Item", Item);
    fields.Field("Image", Image);
    fields.Field("Name", Name);
    fields.Field("Near_Description", Near_Description);
    fields.Field("Destroy_Description", Destroy_Description);
    fields.Field("Deathrattle_Description", Deathrattle_Description);
    fields.Field("Description", Description);
    fields.Field("Kind", Kind);
    fields.Field("Rare", Rare);
    fields.Field("SpinGold", SpinGold);
    fields.Field("GachaFlag", GachaFlag);
    fields.Field("JobLimitFlag", JobLimitFlag);
    fields.Field("JobLimit", JobLimit);
    fields.Field("SpinEvent", SpinEvent);
    fields.Field("DestroyEvent", DestroyEvent);
}
