/*
 * Checks how bracketed tokens in description texts become rich text. The text is cut at brackets,
 * and each piece is either expanded or copied; an unknown identifier gives a placeholder in the
 * text and a warning in the log. CombineDescription is tested directly first, then through an
 * item's description block, which reaches it through a globally installed expander.
 */
#include "run/DescriptionBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/DescriptionExpander.h"
#include "catalogue/ItemData.h"
#include "engine/core/Log.h"

namespace {

// Collects the warnings written while it lives.
class LogCapture {
public:
    // The sink captures this, which is why copying is deleted. The warnings vector is declared
    // before sink_, so it is already constructed when the sink is registered.
    LogCapture()
        : sink_(engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
              if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
          })) {}
    // Removing the sink first keeps later log messages from reaching a destroyed vector.
    ~LogCapture() { engine::Log::RemoveSink(sink_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> warnings;

private:
    int sink_;
};

// The sprite name starts with the item's numeric value, so this text depends on Slime being 2.
const std::string kSlime = R"(<size=100%><link=Slime><sprite name="2_Slime"></link></size>)";

// One text with its expansion and the exact warnings, in order; an empty list means that none may
// be logged.
struct ExpansionCase {
    std::string description;
    bool sizeFlag;
    std::string expected;
    std::vector<std::string> warnings;
};

TEST(DescriptionBuilder, ExpandsTokensAndCopiesEverythingElse) {
    // Item pieces are matched loosely: "Golden Item" has no brackets but still counts as an item
    // token with an empty identifier. "Gold" expands only as a whole piece. An unknown rarity
    // differs from an unknown item, as it vanishes without placeholder or warning.
    const ExpansionCase cases[] = {
        {"[Gold] 3개", true, "골드 3개", {}},
        {"[Rare_Unique]", true, "<color=#E50014>전설</color>", {}},
        {"[Rare_Epic] 또는 [Rare_Normal]",
         true,
         "<color=#B700E5>특별</color> 또는 <color=#000000>일반</color>",
         {}},
        {"[Item_Slime]와 [Item_Slime]", true, kSlime + "와 " + kSlime, {}},
        {"[Item_Slim]", true, "Item_ID_ERROR", {"Item ID ERROR : Slim"}},
        {"[Item]", true, "Item_ID_ERROR", {"Item ID ERROR : "}},
        {"[Treasure_Xenaris]",
         true,
         R"(<size=100%><link=Xenaris><sprite name="0_Xenaris"></link></size>)",
         {}},
        {"[Treasure_Nope]", true, "Item_ID_ERROR", {"Treasure ID ERROR : Nope"}},
        {"[Rare_Gold]", true, "", {}},
        // Without the size flag the closing size tag is still written.
        {"[Item_Wood_Box]", false, R"(<link=Wood_Box><sprite name="4_Wood_Box"></link></size>)", {}},
        {"[Item_Wood_Box]",
         true,
         R"(<size=100%><link=Wood_Box><sprite name="4_Wood_Box"></link></size>)",
         {}},
        // Brackets only cut; they need not pair up.
        {"a]b[c", true, "abc", {}},
        {"x [Gold[Gold] y", true, "x 골드골드 y", {}},
        // A rarity is recognised before an item: "Item_Rare" names the rarity Rare.
        {"[Item_Rare]", true, "<color=#0080E5>희귀</color>", {}},
        // A text without brackets is one piece: plain unless it looks like a token.
        {"<color=#EC6300>골드</color> 3개", true, "<color=#EC6300>골드</color> 3개", {}},
        {"Gold", true, "골드", {}},
        {"Golden Item", true, "Item_ID_ERROR", {"Item ID ERROR : "}},
        {"", true, "", {}},
    };
    for (const ExpansionCase& c : cases) {
        // A fresh capture for each case keeps warnings of earlier cases out of the comparison.
        LogCapture log;
        EXPECT_EQ(CombineDescription(c.description, c.sizeFlag), c.expected) << c.description;
        EXPECT_EQ(log.warnings, c.warnings) << c.description;
    }
}

TEST(DescriptionBuilder, ExpandsTheItemDescriptionBlockOnceInstalled) {
    ItemData slime;
    slime.SpinGold = 1;
    slime.Near_Description = "[Item_Slime]";
    slime.Description = "[Gold] +1";

    // With no expander installed, the block must still be built, with its tokens left as written.
    SetDescriptionExpander({});
    EXPECT_NE(slime.Sort_ItemDescription(27.5f).find("[Item_Slime]"), std::string::npos);

    InstallDescriptionBuilder();
    const std::string block = slime.Sort_ItemDescription(27.5f);
    // The expander is global, so it is removed before the checks and cannot affect tests that run
    // later. The block is already a finished string.
    SetDescriptionExpander({});
    EXPECT_EQ(block.find('['), std::string::npos) << block;
    EXPECT_NE(block.find(kSlime), std::string::npos) << block;
    // The token is replaced by its word, and that word and the amount sit in separate nobr spans,
    // so a line can break between them but not inside them.
    EXPECT_NE(block.find("골드</nobr> <nobr>+1"), std::string::npos) << block;

    // An item without any content gives an empty block rather than empty markup.
    EXPECT_EQ(ItemData().Sort_ItemDescription(22.5f), "");
}

}  // namespace
