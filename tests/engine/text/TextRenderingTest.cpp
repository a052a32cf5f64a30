// The text engine on the game's real fonts, drawn offscreen by the software renderer.

#include <SDL_image.h>
#include <gtest/gtest.h>
#include "reeldebt/BuildPaths.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/media/Media.h"
#include "engine/text/FontGlyphMetrics.h"
#include "engine/text/TextEngine.h"
#include "engine/text/TextSnapshot.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Two item descriptions as the item views receive them: the lines of an item record, cut into
// non-breaking words, with tokens already expanded to links, sprites and rarity colours.
constexpr std::string_view kSlimeDescription =
    "<nobr><color=#EC6300>골드</color>:<indent=27.5%>2개</indent></nobr> \n"
    "<nobr><color=#003FB7>인접</color>:<indent=27.5%><size=100%><link=Slime><sprite "
    "name=\"2_Slime\"></link></size>"
    "</nobr> <nobr>하나당</nobr> <nobr><size=70%><sprite name=\"Gold\"></size></nobr> <nobr>1</nobr> "
    "<nobr>추가</indent></nobr> ";
constexpr std::string_view kBoxDescription =
    "<nobr><color=#008E20>효과</color>:<indent=22.5%>스핀마다</nobr> "
    "<nobr><color=#B700E5>특별</color></nobr> "
    "<nobr>등급이</nobr> <nobr>나올</nobr> <nobr>확률이</nobr> <nobr>10%</nobr> "
    "<nobr>증가합니다🎲\n상자를</nobr> "
    "<nobr>열면</nobr> <nobr><size=100%><link=Wood_Box><sprite name=\"4_Wood_Box\"></link></size>을</nobr> "
    "<nobr>얻습니다.</indent></nobr> \n"
    "<nobr><color=#6200AB>유언</color>:<indent=22.5%><size=70%><sprite name=\"Gold\"></size></nobr> "
    "<nobr>5</nobr> "
    "<nobr>획득</indent></nobr> ";

// The source tree: from the environment when the runner sets it, else the folder the build's
// default content folder lives in.
std::filesystem::path GoldenDir() {
    const char* source = std::getenv("REELDEBT_SOURCE_DIR");
    const std::filesystem::path root =
        source ? std::filesystem::path(source)
               : std::filesystem::path(REELDEBT_DEFAULT_CONTENT_DIR).parent_path();
    return root / "tests" / "engine" / "text" / "golden";
}

class TextRenderingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        MediaConfig config;
        config.offscreen = true;
        config.windowSize = {600, 600};
        config.audio = false;
        media_ = std::make_unique<Media>(config);
        sprites_ = std::make_unique<SpriteSet>();
        sprites_->Add("Gold", "emoji:🪙");
        sprites_->Add("2_Slime", "emoji:🟢");
        sprites_->Add("4_Wood_Box", "emoji:📦");
        text_ = std::make_unique<TextEngine>(media_->GetRenderer(), media_->Fonts(), media_->Sprites(),
                                             *sprites_);
    }
    static void TearDownTestSuite() {
        text_.reset();
        sprites_.reset();
        media_.reset();
    }

    static TextLayoutParams Label(float width) {
        TextLayoutParams params;
        params.width = width;
        params.fontSize = 24.0f;
        params.color = Color::Hex(0x2B2B2B);
        return params;
    }

    static std::unique_ptr<Media> media_;
    static std::unique_ptr<SpriteSet> sprites_;
    static std::unique_ptr<TextEngine> text_;
};

std::unique_ptr<Media> TextRenderingTest::media_;
std::unique_ptr<SpriteSet> TextRenderingTest::sprites_;
std::unique_ptr<TextEngine> TextRenderingTest::text_;

TEST_F(TextRenderingTest, NanumMeasuresHangulAndEmojiFallsBackToTheColourFont) {
    const FontGlyphMetrics metrics(media_->Fonts(), FontWeight::Regular);
    EXPECT_GT(metrics.Advance(U'골', 24.0f), 18.0f);
    EXPECT_LT(metrics.Advance(U'골', 24.0f), 30.0f);
    EXPECT_LT(metrics.Advance(U'x', 24.0f), metrics.Advance(U'골', 24.0f));
    // Emoji are scaled from the colour font's one strike to the text size.
    EXPECT_GT(metrics.Advance(U'🪙', 24.0f), 18.0f);
    EXPECT_LT(metrics.Advance(U'🪙', 24.0f), 40.0f);
    EXPECT_FLOAT_EQ(metrics.Advance(U'🪙', 48.0f), 2.0f * metrics.Advance(U'🪙', 24.0f));
    // The heart (U+2764) has no emoji presentation of its own, but Nanum has no glyph for it.
    EXPECT_EQ(ChooseGlyphFace(media_->Fonts(), FontWeight::Regular, 24, U'\u2764'), GlyphFace::Emoji);
    EXPECT_EQ(ChooseGlyphFace(media_->Fonts(), FontWeight::Regular, 24, U'골'), GlyphFace::Text);
    EXPECT_EQ(ChooseGlyphFace(media_->Fonts(), FontWeight::Regular, 24, U'\uFE0F'), GlyphFace::Invisible);
    EXPECT_FLOAT_EQ(metrics.Advance(U'\uFE0F', 24.0f), 0.0f);

    const FontLineMetrics line = metrics.LineMetrics(24.0f);
    EXPECT_GT(line.ascent, line.descent);
    EXPECT_GE(line.lineHeight, line.ascent + line.descent);
}

TEST_F(TextRenderingTest, KoreanWrapsBetweenWordsOnly) {
    const std::string sentence = "인접한 슬라임 하나당 골드를 하나 더 얻고 다음 스핀에서 상자를 하나 엽니다";
    const TextLayout layout = text_->LayoutOnce(sentence, Label(180.0f));
    ASSERT_GT(layout.lines.size(), 2u);
    // Rebuild the text from the glyphs: where a glyph does not start at the previous one's end,
    // a space stood; between lines, the space where the line broke.
    const FontGlyphMetrics metrics(media_->Fonts(), FontWeight::Regular);
    std::string rebuilt;
    for (const LaidLine& line : layout.lines) {
        EXPECT_LE(line.right, 180.0f);
        if (!rebuilt.empty()) rebuilt += ' ';
        const LaidGlyph* previous = nullptr;
        for (const GlyphRun& run : layout.runs) {
            if (run.baseline != line.baseline) continue;
            for (uint32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
                const LaidGlyph& glyph = layout.glyphs[g];
                if (previous && glyph.x > previous->x + metrics.Advance(previous->codepoint, 24.0f))
                    rebuilt += ' ';
                AppendUtf8(rebuilt, glyph.codepoint);
                previous = &glyph;
            }
        }
    }
    EXPECT_EQ(rebuilt, sentence);
}

TEST_F(TextRenderingTest, SpritesAreAsTallAsTheirTextAndLinksAreTappable) {
    const TextLayout layout = text_->LayoutOnce(kSlimeDescription, Label(360.0f));
    ASSERT_EQ(layout.sprites.size(), 2u);
    EXPECT_EQ(layout.sprites[0].name, "2_Slime");
    EXPECT_FLOAT_EQ(layout.sprites[0].box.h, 24.0f);
    EXPECT_NEAR(layout.sprites[0].box.w, 24.0f * 136.0f / 128.0f, 0.01f);  // the emoji strike's shape
    EXPECT_FLOAT_EQ(layout.sprites[1].box.h, 24.0f * 0.7f);
    // The slime sits at the indent of the adjacency line and is the link to the slime.
    EXPECT_FLOAT_EQ(layout.sprites[0].box.x, 360.0f * 0.275f);
    const RectF& slime = layout.sprites[0].box;
    EXPECT_EQ(layout.LinkAt(slime.x + slime.w / 2, slime.y + slime.h / 2), std::string_view("Slime"));
    EXPECT_EQ(layout.LinkAt(slime.x + slime.w + 40.0f, slime.y + slime.h / 2), std::nullopt);
}

// Compares with the committed picture; REELDEBT_UPDATE_GOLDEN=1 writes it instead.
void ExpectMatchesGolden(SDL_Surface& actual, const std::string& name) {
    const std::filesystem::path golden = GoldenDir() / (name + ".png");
    if (std::getenv("REELDEBT_UPDATE_GOLDEN")) {
        ASSERT_TRUE(SavePng(actual, golden.string().c_str())) << SDL_GetError();
        return;
    }
    SurfacePtr loaded(IMG_Load(golden.string().c_str()));
    ASSERT_TRUE(loaded) << "no golden picture " << golden << ": " << IMG_GetError();
    SurfacePtr expected(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(expected->w, actual.w);
    ASSERT_EQ(expected->h, actual.h);

    // Small differences are allowed (another FreeType build rounds an edge differently); a
    // moved word or a missing picture is not.
    long long totalDifference = 0;
    int differentPixels = 0;
    for (int y = 0; y < actual.h; ++y) {
        const auto* a = static_cast<const uint8_t*>(actual.pixels) + y * actual.pitch;
        const auto* e = static_cast<const uint8_t*>(expected->pixels) + y * expected->pitch;
        for (int x = 0; x < actual.w * 4; x += 4) {
            int largest = 0;
            for (int c = 0; c < 4; ++c) {
                const int difference = std::abs(a[x + c] - e[x + c]);
                totalDifference += difference;
                largest = std::max(largest, difference);
            }
            if (largest > 48) ++differentPixels;
        }
    }
    const double pixels = static_cast<double>(actual.w) * actual.h;
    const bool same = differentPixels <= pixels * 0.002 && totalDifference / (pixels * 4) <= 1.0;
    if (!same) {
        const std::filesystem::path written = std::filesystem::temp_directory_path() / (name + ".actual.png");
        SavePng(actual, written.string().c_str());
        ADD_FAILURE() << name << ": " << differentPixels << " pixels differ, mean difference "
                      << totalDifference / (pixels * 4) << "; this run's picture is " << written;
    }
}

TEST_F(TextRenderingTest, DescriptionsLookAsTheGoldenPictures) {
    const std::pair<std::string_view, const char*> descriptions[] = {
        {kSlimeDescription, "slime_description"},
        {kBoxDescription, "box_description"},
    };
    for (const auto& [markup, name] : descriptions) {
        SnapshotOptions options;
        options.layout = Label(360.0f);
        SurfacePtr picture = TextSnapshot::Render(media_->GetRenderer(), *text_, markup, options);
        ASSERT_TRUE(picture) << SDL_GetError();
        ExpectMatchesGolden(*picture, name);
    }
}

}  // namespace
}  // namespace engine
