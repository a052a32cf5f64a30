/*
 * Parses markup and compares the result with a one-line picture of it. Describe walks the elements
 * in order and prints each one with the attributes of its style, leaving out those that have their
 * default value. The tables pair markup with the expected picture, for valid tags, for text that
 * only looks like a tag, and for nesting. Broken UTF-8 is checked on the decoded code points
 * directly.
 */
#include "engine/text/RichTextParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

// A readable picture of a parse: each element with the attributes that differ from the default,
// e.g. `"ab"{50%,#FF0000FF,nobr1,link:Slime}`, `sprite(Gold)`, `\n`, `indent(27.5)`.
std::string Describe(const RichText& text) {
    std::string out;
    char buffer[64];
    for (const RichElement& element : text.elements) {
        const RichStyle& style = text.styles[element.style];
        switch (element.kind) {
            case RichElementKind::Text:
                out += '"';
                // The text of all elements lies in one code point array; begin and length count
                // code points, not bytes.
                for (uint32_t i = 0; i < element.textLength; ++i)
                    AppendUtf8(out, text.codepoints[element.textBegin + i]);
                out += '"';
                break;
            case RichElementKind::Sprite:
                out += "sprite(" + element.spriteName + ")";
                break;
            case RichElementKind::LineBreak:
                // Written as a backslash and an n, so that the picture stays on one line.
                out += "\\n";
                break;
            case RichElementKind::Indent:
                std::snprintf(buffer, sizeof buffer, "indent(%g)", style.indentPercent);
                out += buffer;
                break;
        }
        std::string attributes;
        auto add = [&attributes](const std::string& attribute) {
            attributes += (attributes.empty() ? "" : ",") + attribute;
        };
        // A size of 100% equals the default and is not printed, which is why the nesting case that
        // opens with it shows only the link.
        if (!(style.size == TextSize{})) {
            const bool percent = style.size.unit == TextSize::Unit::PercentOfLabel;
            std::snprintf(buffer, sizeof buffer, "%g%s", style.size.value, percent ? "%" : "px");
            add(buffer);
        }
        if (style.color) {
            std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", style.color->r, style.color->g,
                          style.color->b, style.color->a);
            add(buffer);
        }
        // An indent element already shows its percentage in its own name; the text after it
        // carries the same value as an attribute.
        if (style.indentPercent != 0.0f && element.kind != RichElementKind::Indent) {
            std::snprintf(buffer, sizeof buffer, "in%g", style.indentPercent);
            add(buffer);
        }
        // Group 0 means no group, so numbering starts at 1 and a second separate run gets 2.
        if (style.noBreakGroup != 0) add("nobr" + std::to_string(style.noBreakGroup));
        if (style.link >= 0) add("link:" + text.links[static_cast<size_t>(style.link)]);
        if (!attributes.empty()) out += "{" + attributes + "}";
        out += ' ';
    }
    if (!out.empty()) out.pop_back();
    return out;
}

struct ParseCase {
    const char* markup;
    const char* expected;
};

TEST(RichTextParser, ReadsTheTagsOfTheGamesTexts) {
    // Six colour digits get full alpha, as in #EC6300FF, while eight bring their own. A carriage
    // return with its line feed is a single line break.
    const ParseCase cases[] = {
        {"plain", R"("plain")"},
        {"<size=70%>a</size>b", R"("a"{70%} "b")"},
        {"<size=24>a", R"("a"{24px})"},
        {"<size=27.5%>a", R"("a"{27.5%})"},
        {"<color=#EC6300>골드</color>:", R"("골드"{#EC6300FF} ":")"},
        {"<color=#ec630080>a", R"("a"{#EC630080})"},
        {"a<indent=27.5%>b</indent>c", R"("a" indent(27.5) "b"{in27.5} "c")"},
        {"<nobr>a b</nobr> <nobr>c</nobr>", R"("a b"{nobr1} " " "c"{nobr2})"},
        {"<link=Wood_Box>x</link><link=\"Slime\">y</link>", R"("x"{link:Wood_Box} "y"{link:Slime})"},
        {"<sprite name=\"4_Wood_Box\"><sprite name=Gold>", "sprite(4_Wood_Box) sprite(Gold)"},
        {"<SIZE=50%>a", R"("a"{50%})"},
        {"<color=red>7턴</color>", R"("7턴"{#FF0000FF})"},
        {"a\nb\r\nc", R"("a" \n "b" \n "c")"},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(Describe(RichTextParser::Parse(c.markup)), c.expected) << c.markup;
    }
}

TEST(RichTextParser, ShowsWhatIsNotATagAsText) {
    // A tag that is unknown, malformed or cut off stays as written, in one element with the text
    // around it. Where two opening brackets meet, the first stays text and the second still opens
    // the size tag.
    const ParseCase cases[] = {
        {"<b>bold</b>", R"("<b>bold</b>")"},
        {"<size=abc>x", R"("<size=abc>x")"},
        {"<size=+5>x", R"("<size=+5>x")"},
        {"<color=reddish>x", R"("<color=reddish>x")"},
        {"<color=#12345>x", R"("<color=#12345>x")"},
        {"<indent=10>x", R"("<indent=10>x")"},
        {"<link=>x", R"("<link=>x")"},
        {"<sprite=3>", R"("<sprite=3>")"},
        {"1 < 2 > 0", R"("1 < 2 > 0")"},
        {"a <<size=50%>b", R"("a <" "b"{50%})"},
        {"open <size=50%", R"("open <size=50%")"},
        {"</sprite>", R"("</sprite>")"},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(Describe(RichTextParser::Parse(c.markup)), c.expected) << c.markup;
    }
}

TEST(RichTextParser, NestsEachTagKindOnItsOwnStack) {
    // Tags may overlap: in the second case the closing colour tag ends the colour but leaves the
    // size of 50% open, so "c" keeps only the size.
    const ParseCase cases[] = {
        // Percent sizes are of the label, not of the enclosing size.
        {"<size=50%>a<size=200%>b</size>c</size>d", R"("a"{50%} "b"{200%} "c"{50%} "d")"},
        {"<color=#FF0000>a<size=50%>b</color>c</size>d", R"("a"{#FF0000FF} "b"{50%,#FF0000FF} "c"{50%} "d")"},
        {"<link=A>a<link=B>b</link>c</link>d", R"("a"{link:A} "b"{link:B} "c"{link:A} "d")"},
        // A nested <nobr> stays in the run of the outer one.
        {"<nobr>a<nobr>b</nobr>c</nobr>d", R"("abc"{nobr1} "d")"},
        // Closing what is not open is dropped; what stays open ends with the text.
        {"a</size></color></nobr></link></indent>b", R"("ab")"},
        {"<size=100%><link=X><sprite name=\"4_Wood_Box\"></link></size></size>",
         "sprite(4_Wood_Box){link:X}"},
        {"<color=#003FB7>x", R"("x"{#003FB7FF})"},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(Describe(RichTextParser::Parse(c.markup)), c.expected) << c.markup;
    }
}

TEST(RichTextParser, DecodesBrokenUtf8AsReplacementCharacters) {
    const RichText text = RichTextParser::Parse("a\xC3(b\xE2\x82");
    // 0xC3 wants a second byte, but the bracket is not one, so one replacement is written and the
    // bracket is kept. At the end 0xE2 0x82 lacks its third byte, and each of the two is replaced
    // on its own.
    EXPECT_EQ(text.codepoints, U"a\uFFFD(b\uFFFD\uFFFD");
}

}  // namespace
}  // namespace engine
