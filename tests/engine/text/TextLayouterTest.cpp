#include "engine/text/TextLayouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/FakeGlyphMetrics.h"
#include "engine/text/RichTextParser.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Font size 20 throughout: an ASCII glyph advances 10, a Hangul syllable 20, a line is 25 tall
// with its baseline 20 below its top.
class TextLayouterTest : public ::testing::Test {
protected:
    TextLayout Lay(std::string_view markup, float width, TextLayoutParams params = {}) const {
        params.width = width;
        params.fontSize = 20.0f;
        return TextLayouter(metrics_, &sprites_).Layout(RichTextParser::Parse(markup), params);
    }

    // Every line as its glyphs, and where each line's first glyph starts: "ab@0|cd@30".
    static std::string Lines(const TextLayout& layout) {
        std::string out;
        for (const LaidLine& line : layout.lines) {
            if (&line != &layout.lines.front()) out += '|';
            std::string glyphs;
            float firstX = -1.0f;
            for (const GlyphRun& run : layout.runs) {
                if (run.baseline != line.baseline) continue;
                for (uint32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
                    if (firstX < 0.0f) firstX = layout.glyphs[g].x;
                    AppendUtf8(glyphs, layout.glyphs[g].codepoint);
                }
            }
            if (!glyphs.empty()) out += glyphs + "@" + std::to_string(static_cast<int>(firstX));
        }
        return out;
    }

    testing::FakeGlyphMetrics metrics_;
    testing::FakeSprites sprites_{{{"Gold", 1.0f}, {"Wide", 2.0f}}};
};

TextLayoutParams Scaled(float pixelScale) {
    TextLayoutParams params;
    params.pixelScale = pixelScale;
    return params;
}

struct WrapCase {
    const char* markup;
    float width;
    const char* lines;
};

TEST_F(TextLayouterTest, BreaksLinesAtSpacesAndKeepsNoBreakRunsWhole) {
    const WrapCase cases[] = {
        {"aaa bbb ccc", 75, "aaabbb@0|ccc@0"},  // the space at the wrap is dropped
        {"aaa bbb ccc", 0, "aaabbbccc@0"},      // no width: no wrapping
        {"aaa  bbb", 40, "aaa@0|bbb@0"},        // both spaces hang off the first line
        {"xx aa bb", 60, "xxaa@0|bb@0"},
        {"xx <nobr>aa bb</nobr>", 60, "xx@0|aabb@0"},  // the run moves as one
        // Wider than a line on its own: the run breaks by character.
        {"<nobr>aa bb</nobr> cc", 45, "aab@0|bcc@0"},
        // A long word is cut by character; before a <nobr> run if the run still fits a line.
        {"abcdefgh", 50, "abcde@0|fgh@0"},
        {"xy<nobr>ABCD</nobr>", 50, "xy@0|ABCD@0"},
        // Korean breaks between words only, never between syllables of a word.
        {"가나 다라마", 70, "가나@0|다라마@0"},
        {"\n\nab", 100, "||ab@0"},
        {"ab\n  cd", 100, "ab@0|cd@20"},  // spaces after a line break are kept
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(Lines(Lay(c.markup, c.width)), c.lines) << c.markup << " in " << c.width;
    }
}

TEST_F(TextLayouterTest, IndentMovesTheCaretAndStartsEveryLineOfItsBlock) {
    // "a:" ends at 20; the indent of 30% of 100 moves the caret to 30. "ee" wraps to the indent,
    // the line break inside the block stays indented, the text after the block does not.
    const TextLayout layout = Lay("a:<indent=30%>cc dd ee\nff</indent> gg\nhh", 100);
    EXPECT_EQ(Lines(layout), "a:ccdd@0|ee@30|ffgg@30|hh@0");
    ASSERT_GE(layout.glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(layout.glyphs[2].x, 30.0f);  // the first 'c'

    // A label that is already past the indent is not overdrawn: the text continues after it.
    EXPECT_EQ(Lines(Lay("abcd:<indent=30%>x", 100)), "abcd:x@0");
    EXPECT_FLOAT_EQ(Lay("abcd:<indent=30%>x", 100).glyphs.back().x, 50.0f);

    // The shape of an item description line: colour label, indent, non-breaking words.
    const TextLayout description =
        Lay("<nobr><color=#003FB7>인접</color>:<indent=27.5%>aaaa</nobr> <nobr>bbbbbbbb</nobr> "
            "<nobr>cc</indent></nobr> ",
            200);
    EXPECT_EQ(Lines(description), "인접:aaaabbbbbbbb@0|cc@55");
}

TEST_F(TextLayouterTest, LinesAreAsTallAsTheirLargestRun) {
    const TextLayout layout = Lay("a<size=200%>B</size>c\nd<size=10>e", 0, Scaled(3.0f));
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[0].top, 0.0f);
    EXPECT_FLOAT_EQ(layout.lines[0].baseline, 40.0f);
    EXPECT_FLOAT_EQ(layout.lines[0].height, 50.0f);
    // "<size=10>" is 10 design pixels at scale 3: a 30 pixel glyph.
    EXPECT_FLOAT_EQ(layout.lines[1].top, 50.0f);
    EXPECT_FLOAT_EQ(layout.lines[1].baseline, 80.0f);
    EXPECT_FLOAT_EQ(layout.height, 50.0f + 37.5f);

    ASSERT_EQ(layout.runs.size(), 5u);
    const float sizes[] = {20, 40, 20, 20, 30};
    const float lefts[] = {0, 10, 30, 0, 10};
    for (size_t r = 0; r < 5; ++r) {
        EXPECT_FLOAT_EQ(layout.runs[r].pixelSize, sizes[r]) << r;
        EXPECT_FLOAT_EQ(layout.glyphs[layout.runs[r].firstGlyph].x, lefts[r]) << r;
    }
    EXPECT_FLOAT_EQ(layout.runs[0].baseline, layout.runs[2].baseline);  // one baseline per line
}

TEST_F(TextLayouterTest, AlignsLinesInsideTheLabel) {
    struct AlignCase {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        float firstX;
        float top;
    };
    const AlignCase cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
        {HorizontalAlign::Center, VerticalAlign::Middle, 40, 37.5f},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 80, 75},
    };
    for (const AlignCase& c : cases) {
        TextLayoutParams params;
        params.height = 100.0f;
        params.horizontal = c.horizontal;
        params.vertical = c.vertical;
        const TextLayout layout = Lay("ab ", 100, params);  // the trailing space does not count
        EXPECT_FLOAT_EQ(layout.glyphs[0].x, c.firstX);
        EXPECT_FLOAT_EQ(layout.lines[0].top, c.top);
    }
}

TEST_F(TextLayouterTest, UnwrappedLabelsStillAlignAndIndentInTheirWidth) {
    TextLayoutParams params;
    params.wrap = false;
    params.horizontal = HorizontalAlign::Center;
    params.lineSpacing = 2.0f;
    const TextLayout layout = Lay("aaa bbb\n<indent=50%>c", 40, params);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.glyphs[0].x, -15.0f);            // 70 wide, centred in 40
    EXPECT_FLOAT_EQ(layout.lines[1].top, 50.0f);            // twice the line height of 25
    EXPECT_FLOAT_EQ(layout.glyphs.back().x, 20.0f + 5.0f);  // indent 20, then centred: (40 - 30) / 2
}

TEST_F(TextLayouterTest, SpritesSitInTheLineAsTallAsTheirFont) {
    const TextLayout layout =
        Lay("골드 <size=70%><sprite name=\"Gold\"></size> 3<sprite name=Wide><sprite name=Missing>x", 0);
    ASSERT_EQ(layout.sprites.size(), 2u);
    // 골드 (40) + space (10); the coin is 14 pixels square, centred on its font's line box.
    EXPECT_EQ(layout.sprites[0].name, "Gold");
    EXPECT_EQ(layout.sprites[0].box, (RectF{50.0f, 20.0f - 5.25f - 7.0f, 14.0f, 14.0f}));
    // The wide picture keeps its aspect; an unknown picture takes no room.
    EXPECT_EQ(layout.sprites[1].box, (RectF{84.0f, 20.0f - 7.5f - 10.0f, 40.0f, 20.0f}));
    EXPECT_FLOAT_EQ(layout.glyphs.back().x, 124.0f);
}

TEST_F(TextLayouterTest, LinkHitTestFindsTheIdentifierUnderThePoint) {
    // Line 1: "see " and the link's "aa"; line 2: its "bb", a space, the sprite link at 30.
    const TextLayout layout =
        Lay("see <link=Slime>aa bb</link> <link=\"Wood_Box\"><sprite name=Gold></link>", 60);
    EXPECT_EQ(Lines(layout), "seeaa@0|bb@0");
    struct Probe {
        float x, y;
        const char* link;  // nullptr: no link there
    };
    const Probe probes[] = {
        {45, 10, "Slime"}, {5, 10, nullptr},     {5, 30, "Slime"},  {15, 49, "Slime"},
        {25, 30, nullptr}, {35, 35, "Wood_Box"}, {55, 30, nullptr}, {45, 60, nullptr},
    };
    for (const Probe& p : probes) {
        const std::optional<std::string_view> link = layout.LinkAt(p.x, p.y);
        if (p.link) {
            EXPECT_EQ(link, std::string_view(p.link)) << p.x << "," << p.y;
        } else {
            EXPECT_EQ(link, std::nullopt) << p.x << "," << p.y;
        }
    }
    ASSERT_EQ(layout.linkBoxes.size(), 3u);
    EXPECT_EQ(layout.linkBoxes[0].box, (RectF{40, 0, 20, 25}));
    EXPECT_EQ(layout.linkBoxes[1].box, (RectF{0, 25, 20, 25}));
}

TEST_F(TextLayouterTest, EmptyTextHasNoLines) {
    const TextLayout layout = Lay("", 100);
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_FLOAT_EQ(layout.height, 0.0f);
    EXPECT_EQ(layout.LinkAt(0, 0), std::nullopt);
}

struct ShrinkCase {
    const char* what;
    float height;
    float minFontSize;
    bool wrap;
    float lineSpacing;
    float expectedSize;
    size_t expectedLines;
};

// Three words of three syllables at 20 px, 100 px wide: a word is 3 sizes wide and a space half
// a size, so two words share a line from 15 px down and three from 10 px; a line is 1.25 sizes.
TEST_F(TextLayouterTest, ShrinksATextTooTallForItsBoxButNeverBelowTheMinimum) {
    const ShrinkCase cases[] = {
        {"fits at its size: unchanged", 80, 10, true, 1, 20, 3},
        {"no minimum: overflows at its size", 50, 0, true, 1, 20, 3},
        {"a minimum above the size changes nothing", 50, 24, true, 1, 20, 3},
        {"too tall: the largest whole size that fits", 50, 10, true, 1, 15, 2},
        {"fits only at the minimum", 12.5f, 10, true, 1, 10, 1},
        {"fits at no size: the minimum, no smaller", 10, 12, true, 1, 12, 2},
        {"unwrapped and too wide: shrinks to the width", 80, 5, false, 1, 10, 1},
        // Spacing 2: two lines at 15 px take 2 x 37.5, of which the last 18.75 are room under the text.
        {"the spacing under the last line is not counted", 60, 10, true, 2, 15, 2},
        {"the spacing between lines is", 56, 10, true, 2, 14, 2},
    };
    for (const ShrinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        TextLayoutParams params;
        params.height = c.height;
        params.minFontSize = c.minFontSize;
        params.wrap = c.wrap;
        params.lineSpacing = c.lineSpacing;
        const TextLayout layout = Lay("가나다 라마바 사아자", 100, params);
        EXPECT_FLOAT_EQ(layout.fontSize, c.expectedSize);
        EXPECT_EQ(layout.lines.size(), c.expectedLines);
        ASSERT_FALSE(layout.runs.empty());
        EXPECT_FLOAT_EQ(layout.runs.front().pixelSize, c.expectedSize);
    }
}

TEST_F(TextLayouterTest, ShrinkingScalesRelativeSizesAndSpritesWithTheLabel) {
    TextLayoutParams params;
    params.height = 25;  // one line at 20 px
    params.minFontSize = 8;
    const TextLayout layout = Lay("<size=50%>가나</size> <sprite name=\"Gold\"> 다라마바사", 100, params);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_LE(layout.height, 25.0f);
    EXPECT_LT(layout.fontSize, 20.0f);
    EXPECT_FLOAT_EQ(layout.runs.front().pixelSize, layout.fontSize * 0.5f);
    ASSERT_EQ(layout.sprites.size(), 1u);
    EXPECT_FLOAT_EQ(layout.sprites[0].box.h, layout.fontSize);
}

// A sprite scale makes inline pictures that many times their run's size, in both directions,
// still centred on the text's line box; the lines make room for them and the text keeps its size.
TEST_F(TextLayouterTest, ASpriteScaleSizesInlinePicturesAndTheirLines) {
    struct Case {
        float scale;
        float pictureHeight;  // at font size 20
    };
    for (const Case c : {Case{1.0f, 20.0f}, Case{1.5f, 30.0f}, Case{2.0f, 40.0f}}) {
        SCOPED_TRACE(c.scale);
        TextLayoutParams params;
        params.spriteScale = c.scale;
        const TextLayout layout = Lay("a<sprite name=\"Wide\">b", 0, params);
        ASSERT_EQ(layout.sprites.size(), 1u);
        const RectF box = layout.sprites[0].box;
        EXPECT_FLOAT_EQ(box.h, c.pictureHeight);
        EXPECT_FLOAT_EQ(box.w, 2.0f * c.pictureHeight) << "the picture keeps its aspect";
        EXPECT_FLOAT_EQ(box.x, 10.0f);
        EXPECT_FLOAT_EQ(layout.glyphs[1].x, 10.0f + box.w) << "the next glyph comes after it";
        EXPECT_FLOAT_EQ(layout.runs.front().pixelSize, 20.0f);
        EXPECT_GE(layout.height, box.h) << "the line holds the whole picture";
        // The fake font's box runs from 20 above the baseline to 5 below it.
        EXPECT_FLOAT_EQ(box.y + box.h / 2.0f, layout.lines[0].baseline - 7.5f) << "centred on the text";
    }
}

}  // namespace
}  // namespace engine
