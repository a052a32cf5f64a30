/*
 * Checks the texts and colours that item and treasure records produce for display: names, labelled
 * description lines, the gold line, the joined block, and the rarity and family words. The block
 * passes through a description expander that is set globally; RecordingExpander swaps one in for a
 * single test and removes it at the end of its scope. Family icons come from the installed
 * catalogue, so that test installs a TestContent first.
 */
#include "catalogue/ItemData.h"

#include <gtest/gtest.h>

#include "catalogue/DescriptionExpander.h"
#include "catalogue/RecordText.h"
#include "catalogue/TreasureData.h"
#include "tests/support/TestContent.h"

namespace {

// Replaces the description builder for one test and records what it was given.
class RecordingExpander {
public:
    // The installed function keeps a pointer to this object, so the object must stay in place for
    // as long as the function is installed.
    RecordingExpander() {
        SetDescriptionExpander([this](std::string_view text, bool sizeFlag) {
            // Copied, because a string_view does not own its text and the tests read it after the
            // call has returned.
            received = std::string(text);
            // The parameter hides the member of the same name, so the member needs "this->".
            this->sizeFlag = sizeFlag;
            std::string expanded = "[";
            expanded += text;
            expanded += ']';
            return expanded;
        });
    }
    // Takes the function out again; left installed, it would write to a destroyed object as soon
    // as a later test built a description block.
    ~RecordingExpander() { SetDescriptionExpander(nullptr); }

    std::string received;
    bool sizeFlag = false;
};

}  // namespace

TEST(RecordText, NameBecomesNonBreakingWords) {
    // The name is cut at each space, and each piece is wrapped and followed by a space. "A  B"
    // cuts into "A", "" and "B", so the empty middle piece gets tags too. An empty name gives no
    // piece at all.
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"슬라임", "<nobr>슬라임</nobr> "},
        {"나무 상자", "<nobr>나무</nobr> <nobr>상자</nobr> "},
        {"A  B", "<nobr>A</nobr> <nobr></nobr> <nobr>B</nobr> "},  // two spaces: an empty piece
        {"A ", "<nobr>A</nobr> <nobr></nobr> "},
        {"A@B", "<nobr>A@B</nobr> "},  // names keep "@": only descriptions turn it into a line break
    };
    for (const auto& c : cases) {
        ItemData item;
        item.Name = c.name;
        EXPECT_EQ(item.GetNameStr(), c.expected) << '"' << c.name << '"';
        TreasureData treasure;
        treasure.Name = c.name;
        EXPECT_EQ(treasure.GetNameStr(), c.expected) << '"' << c.name << '"';
    }
}

TEST(RecordText, IndentIsTheShortestDecimal) {
    // No padding zeros and no exponent: 30.0 prints as "30", and 0.1 as "0.1" although a float
    // holds it inexactly.
    const struct {
        float indent;
        const char* text;
    } cases[] = {{27.5f, "27.5"}, {22.5f, "22.5"}, {30.0f, "30"},
                 {0.1f, "0.1"},   {0.0f, "0"},     {-12.25f, "-12.25"}};
    for (const auto& c : cases) EXPECT_EQ(RecordText::Decimal(c.indent), c.text);
}

TEST(ItemData, DescriptionLineSplitsOnlyAtSpaces) {
    ItemData item;
    // The "@" turns into a line break inside its piece, and only the space cuts, so the pieces are
    // "A\nB" and "C". The label and the opening indent go into the first piece, and the closing
    // indent goes into the last, before its closing tag.
    item.Description = "A@B C";
    EXPECT_EQ(item.GetDescriptionStr(22.5f),
              "<nobr><color=#008E20>효과</color>:<indent=22.5%>A\nB</nobr> <nobr>C</indent></nobr> ");
}

TEST(ItemData, EachDescriptionLineUsesItsOwnFormat) {
    ItemData item;
    // A one-word text is first and last piece at once, so label, opening and closing indent all
    // land in the same piece. Label and colour tell the kinds of line apart.
    item.Near_Description = "n";
    item.Destroy_Description = "d";
    item.Deathrattle_Description = "l";
    EXPECT_EQ(item.GetNear_DescriptionStr(27.5f),
              "<nobr><color=#003FB7>인접</color>:<indent=27.5%>n</indent></nobr> ");
    EXPECT_EQ(item.GetDestory_DescriptionStr(27.5f),
              "<nobr><color=#CA0700>파괴</color>:<indent=27.5%>d</indent></nobr> ");
    EXPECT_EQ(item.GetDeathrattle_DescriptionStr(27.5f),
              "<nobr><color=#6200AB>유언</color>:<indent=27.5%>l</indent></nobr> ");
    EXPECT_EQ(item.GetDescriptionStr(27.5f), "");  // empty description, no line

    TreasureData treasure;
    EXPECT_EQ(treasure.GetDescriptionStr(27.5f), "");
    // Here the "@" comes right after the space, so the line break opens the second piece.
    treasure.Description = "골드 @2";
    EXPECT_EQ(treasure.GetDescriptionStr(30.0f),
              "<nobr><color=#008E20>효과</color>:<indent=30%>골드</nobr> <nobr>\n2</indent></nobr> ");
}

TEST(ItemData, GoldLineIsOneUnsplitPieceAndAbsentForZero) {
    ItemData item;
    // Zero gold gives no line, but a negative amount does and keeps its sign. The gold line
    // carries no nobr tags, unlike the description lines.
    EXPECT_EQ(item.GetGoldStr(27.5f), "");
    item.SpinGold = 3;
    EXPECT_EQ(item.GetGoldStr(27.5f), "<color=#EC6300>골드</color>:<indent=27.5%>3개</indent>");
    item.SpinGold = -2;
    EXPECT_EQ(item.GetGoldStr(30.0f), "<color=#EC6300>골드</color>:<indent=30%>-2개</indent>");
}

TEST(ItemData, DescriptionBlockJoinsTheNonEmptyLinesInOrderAndExpandsThem) {
    RecordingExpander expander;
    ItemData item;
    // The fields are set in a different order from the one expected, which shows that the block
    // has a fixed order: gold, near, effect, deathrattle. The empty destroy text leaves no blank
    // line behind.
    item.SpinGold = 2;
    item.Deathrattle_Description = "L";
    item.Description = "E";
    item.Near_Description = "N";

    const std::string expected = item.GetGoldStr(22.5f) + "\n" + item.GetNear_DescriptionStr(22.5f) + "\n" +
                                 item.GetDescriptionStr(22.5f) + "\n" +
                                 item.GetDeathrattle_DescriptionStr(22.5f);
    // The brackets are added by the recorder, so they prove that the returned text is what the
    // expander gave back.
    EXPECT_EQ(item.Sort_ItemDescription(22.5f), "[" + expected + "]");
    EXPECT_EQ(expander.received, expected);
    // The flag starts as false, so true can only have come from the call.
    EXPECT_TRUE(expander.sizeFlag);

    // Without gold the block starts with the first description line.
    item.SpinGold = 0;
    item.Near_Description.clear();
    // The destroy line takes its place ahead of the effect line, and no newline is left at the
    // front where the gold line was.
    item.Destroy_Description = "D";
    item.Sort_ItemDescription(22.5f);
    EXPECT_EQ(expander.received, item.GetDestory_DescriptionStr(22.5f) + "\n" +
                                     item.GetDescriptionStr(22.5f) + "\n" +
                                     item.GetDeathrattle_DescriptionStr(22.5f));

    // Nothing to say: the builder still sees the (empty) block.
    EXPECT_EQ(ItemData{}.Sort_ItemDescription(22.5f), "[]");
    EXPECT_EQ(expander.received, "");
}

// Relies on no expander being installed, which is the state the recorder's destructor leaves
// behind.
TEST(ItemData, WithoutABuilderTheBlockPassesThrough) {
    ItemData item;
    item.Description = "E";
    EXPECT_EQ(item.Sort_ItemDescription(27.5f), item.GetDescriptionStr(27.5f));
    EXPECT_EQ(ItemData{}.Sort_ItemDescription(27.5f), "");
}

TEST(ItemData, RarityTextsAndColours) {
    // The last row is a value outside the enumeration; it gets an empty text and black.
    const struct {
        ItemRare rare;
        const char* text;
        const char* hex;
    } cases[] = {
        {ItemRare::Normal, "일반", "000000"},     {ItemRare::Rare, "희귀", "0080E5"},
        {ItemRare::Epic, "특별", "B700E5"},       {ItemRare::Unique, "전설", "E50014"},
        {static_cast<ItemRare>(7), "", "000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemData::GetRareStr(c.rare), c.text);
        EXPECT_EQ(ItemData::GetRareColor(c.rare).Hex(), c.hex);
    }
    // The hex text and the components agree: 0080E5 is 0, 128 and 229.
    EXPECT_EQ(ItemData::GetRareColor(ItemRare::Rare), (RgbColor{0, 128, 229}));
}

TEST(ItemData, EveryFamilyShowsItsOwnWord) {
    const struct {
        ItemKind kind;
        const char* text;
    } cases[] = {
        {ItemKind::Alchemist, "연금술"}, {ItemKind::Angel, "천사"},       {ItemKind::Bless, "축복"},
        {ItemKind::Box, "상자"},         {ItemKind::Character, "캐릭터"}, {ItemKind::Curse, "저주"},
        {ItemKind::Devil, "악마"},       {ItemKind::Dragon, "용"},        {ItemKind::Elf, "엘프"},
        {ItemKind::Food, "음식"},        {ItemKind::Kingdom, "왕국"},     {ItemKind::Machine, "기계"},
        {ItemKind::Magic, "마법"},       {ItemKind::Potion, "포션"},      {ItemKind::Sea, "바다"},
        {ItemKind::Undead, "언데드"},    {ItemKind::Wood, "숲"},
    };
    for (const auto& c : cases) EXPECT_EQ(ItemData::GetKindStr(c.kind), c.text) << EnumName(c.kind);
}

TEST(ItemData, FamilyTextsAndIcons) {
    EXPECT_EQ(ItemData::GetKindStr(ItemKind::Alchemist), "연금술");
    EXPECT_EQ(ItemData::GetKindStr(ItemKind::Dragon), "용");
    EXPECT_EQ(ItemData::GetKindStr(ItemKind::Wood), "숲");
    EXPECT_EQ(ItemData::GetKindStr(ItemKind::Null), "");
    EXPECT_EQ(ItemData::GetKindStr(ItemKind::Hunt), "");
    // A value outside the enumeration gives an empty text, just as Null and Hunt do.
    EXPECT_EQ(ItemData::GetKindStr(static_cast<ItemKind>(99)), "");
    // Walks the enumeration's own table, so a family added later without a word fails here, even
    // if nobody extends the list in the test above.
    for (const EnumEntry<ItemKind>& kind : EnumEntries<ItemKind>()) {
        const bool hasText = kind.value != ItemKind::Null && kind.value != ItemKind::Hunt;
        EXPECT_EQ(ItemData::GetKindStr(kind.value).empty(), !hasText) << kind.name;
    }

    TestContent content;
    // Edits the catalogue after it was installed, and the lookups below see the change. Null is
    // given an icon on purpose: the lookup must refuse it even though the map has an entry.
    content.Get().Items.ItemKindImages = {{ItemKind::Null, ImageRef{"emoji:❓"}},
                                          {ItemKind::Hunt, ImageRef{"emoji:🏹"}},
                                          {ItemKind::Wood, ImageRef{"icons/wood.png"}}};
    EXPECT_EQ(ItemData::GetKindImage(ItemKind::Hunt).text, "emoji:🏹");  // a family icon without a text
    EXPECT_EQ(ItemData::GetKindImage(ItemKind::Wood).text, "icons/wood.png");
    EXPECT_TRUE(ItemData::GetKindImage(ItemKind::Null).IsNone());  // never an icon for Null
    // Sea has no entry in the map, which gives an empty reference.
    EXPECT_TRUE(ItemData::GetKindImage(ItemKind::Sea).IsNone());
}
