// UTF-8 decoding, emoji runs, and the fonts the game draws with.

#include "engine/media/FontLibrary.h"
#include "engine/media/Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

TEST(Utf8Test, DecodesAndSurvivesMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"A빚", {U'A', U'빚'}},
        {"🐖", {0x1F416}},
        {"\xC3", {0xFFFD}},                    // cut short
        {"\xE0\x41\x42", {0xFFFD, 'A', 'B'}},  // bad continuation: one byte replaced, the rest kept
        {"\xFF"
         "x",
         {0xFFFD, 'x'}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> decoded;
        // DecodeUtf8 moves pos past what it read, and it must do so for a malformed byte too, or
        // this loop would never end.
        for (size_t pos = 0; pos < c.text.size();) decoded.push_back(DecodeUtf8(c.text, pos));
        EXPECT_EQ(decoded, c.expected) << c.text;
    }
}

TEST(Utf8Test, SplitsTextFromEmojiSequences) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, bool>> runs;
    };
    // Joined together, the runs give back the whole text, spaces included, and neighbouring emoji
    // share one run. Empty text gives no run at all.
    const Case cases[] = {
        {"골드 🪙 획득", {{"골드 ", false}, {"🪙", true}, {" 획득", false}}},
        {"🐖🍺", {{"🐖🍺", true}}},
        {"★ 별", {{"★ 별", false}}},                        // a text symbol, drawn from the text font
        {"❤️x", {{"❤️", true}, {"x", false}}},      // the presentation selector makes it a picture
        {"👍🏽!", {{"👍🏽", true}, {"!", false}}},  // skin tone belongs to its emoji
        {"👨‍👩‍👧 가족", {{"👨‍👩‍👧", true}, {" 가족", false}}},  // joined family
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, bool>> runs;
        for (const TextRun& r : SplitEmojiRuns(c.text)) runs.emplace_back(std::string(r.text), r.emoji);
        EXPECT_EQ(runs, c.runs) << c.text;
    }
}

TEST(FontLocatorTest, MissingFontsNameThePackageOrTheSetting) {
    // The second argument takes the place of the usual font directories, so the lookups below fail
    // even on a machine that has the fonts.
    const FontLocator nowhere({}, {"/nonexistent-data-dir"});
    try {
        nowhere.Find(FontFace::Bold);
        FAIL() << "found a font where there is none";
    } catch (const FontMissingError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("NanumGothicBold.ttf"), std::string::npos) << message;
        EXPECT_NE(message.find("fonts-nanum"), std::string::npos) << message;
    }
    try {
        nowhere.Find(FontFace::Emoji);
        FAIL();
    } catch (const FontMissingError& e) {
        EXPECT_NE(std::string(e.what()).find("fonts-noto-color-emoji"), std::string::npos);
    }
    // A path that was chosen but does not exist is an error that names the setting; the locator
    // does not quietly fall back to the installed font, which the last check of this test finds.
    const FontLocator chosen(FontPaths{"/nonexistent/Custom.ttf", "", ""});
    try {
        chosen.Find(FontFace::Regular);
        FAIL();
    } catch (const FontMissingError& e) {
        EXPECT_NE(std::string(e.what()).find("font-regular"), std::string::npos);
    }
    engine::Settings settings;
    settings.Set("font-emoji", "/fonts/Emoji.ttf");
    EXPECT_EQ(FontPaths::FromSettings(settings).emoji, "/fonts/Emoji.ttf");
    EXPECT_EQ(FontPaths::FromSettings(settings).bold, "");
    // The installed packages are found where Debian puts them.
    EXPECT_TRUE(std::filesystem::exists(FontLocator({}).Find(FontFace::Regular)));
}

namespace {

// Starts SDL_ttf before the first test opens a font and stops it after the last one.
class FontLibraryTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

// Counts the pixels that are more than half opaque and whose strongest and weakest channels differ
// by more than 60. Opaque 0xFFFF8040 has a spread of 255 - 64 = 191 and counts; white, grey and
// black have none and do not. The surface must hold 32-bit pixels with alpha in the top byte, as
// the shifts below assume.
int ColourfulPixels(SDL_Surface& s) {
    int count = 0;
    for (int y = 0; y < s.h; ++y) {
        // The pitch is in bytes and may be more than w * 4, so the row is found with a byte
        // pointer before the cast to pixels.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            const uint32_t p = row[x];
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF, a = p >> 24;
            if (a > 128 && std::max({r, g, b}) - std::min({r, g, b}) > 60) ++count;
        }
    }
    return count;
}

}  // namespace

TEST_F(FontLibraryTest, KoreanTextMeasuresAndRendersWhite) {
    FontLibrary fonts{FontLocator({})};
    Font& font = fonts.Get(FontWeight::Bold, 40);
    EXPECT_EQ(&font, &fonts.Get(FontWeight::Bold, 40));  // one face per size
    // Fetching another size must leave the first reference valid, since font is used again below.
    EXPECT_NE(&font, &fonts.Get(FontWeight::Bold, 41));
    EXPECT_TRUE(font.HasGlyph(U'빚'));
    EXPECT_GT(font.Ascent(), 0);
    EXPECT_GT(font.Descent(), 0);
    EXPECT_GE(font.LineSkip(), font.Ascent() + font.Descent());
    const int one = font.Advance("슬롯");
    EXPECT_GT(one, 40);
    EXPECT_GT(font.Advance("슬롯 슬롯"), 2 * one);
    const auto glyph = font.Glyph(U'빚');
    ASSERT_TRUE(glyph);
    EXPECT_GT(glyph->advance, 0);

    SurfacePtr run = font.Render("빚 갚는 슬롯");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->h, font.Height());
    EXPECT_EQ(ColourfulPixels(*run), 0);  // white, so a label can tint it
    // Empty text gives no surface, so a caller has to check the result before using it.
    EXPECT_EQ(font.Render(""), nullptr);

    // An outlined face renders the same run larger by the outline on every side.
    SurfacePtr outlined = fonts.Get(FontWeight::Bold, 40, 3).Render("빚 갚는 슬롯");
    ASSERT_TRUE(outlined);
    // An outline of 3 adds 3 pixels above and 3 below.
    EXPECT_EQ(outlined->h, run->h + 6);
}

TEST_F(FontLibraryTest, EmojiRenderInColourAndScaleToTheTextSize) {
    FontLibrary fonts{FontLocator({})};
    EXPECT_TRUE(fonts.HasEmoji(0x1F416));
    SurfacePtr strike = fonts.RenderEmojiStrike("🐖");
    ASSERT_TRUE(strike);
    EXPECT_EQ(strike->h, fonts.EmojiStrike().Height());
    EXPECT_GT(ColourfulPixels(*strike), 2000);

    const EmojiMetrics at40 = fonts.EmojiAt(40);
    SurfacePtr small = fonts.RenderEmoji("🐖", 40);
    ASSERT_TRUE(small);
    // Surfaces have whole pixel sizes, so they may differ from the computed metrics by up to one.
    EXPECT_NEAR(small->h, at40.height, 1);
    EXPECT_NEAR(small->w, fonts.EmojiAdvance("🐖", 40), 1);
    EXPECT_GT(ColourfulPixels(*small), 200);
    // Sitting in 40 px text: about as tall as the text's ascent.
    EXPECT_NEAR(at40.ascent, fonts.Get(FontWeight::Regular, 40).Ascent(), 4);
}
