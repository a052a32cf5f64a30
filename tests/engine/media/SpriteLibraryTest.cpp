// Sprite names to pictures: emoji, PNG files, definitions, and failures.

#include "engine/media/OffscreenScreen.h"
#include "engine/media/SpriteLibrary.h"
#include "engine/media/SpriteSet.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// SDL_ttf is started once for the whole suite, while folder, fonts, screen and library are built
// anew for each test, so no test sees sprites another one cached or defined.
class SpriteLibraryTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    // The process id in the folder name keeps test processes that run at the same time from
    // deleting each other's pictures.
    SpriteLibraryTest()
        : folder(std::filesystem::temp_directory_path() / ("sprites-" + std::to_string(::getpid()))),
          fonts(FontLocator({})),
          screen({16, 16}),
          sprites(screen.GetRenderer(), fonts, folder.string()) {
        std::filesystem::create_directories(folder / "pictures");
        SurfacePtr png = MakeArgbSurface(40, 20);
        SDL_FillRect(png.get(), nullptr, 0xFF2080FF);
        EXPECT_TRUE(SavePng(*png, (folder / "pictures" / "sheet.png").string().c_str()));
    }
    ~SpriteLibraryTest() override { std::filesystem::remove_all(folder); }

    // Members are built in this order and destroyed in reverse, so sprites must stay below fonts
    // and screen, which it is built from.
    std::filesystem::path folder;
    FontLibrary fonts;
    OffscreenScreen screen;
    SpriteLibrary sprites;
};

}  // namespace

TEST_F(SpriteLibraryTest, ResolvesEmojiAndPngNamesOnceEach) {
    const Sprite* pig = sprites.Find("emoji:🐖");
    ASSERT_NE(pig, nullptr);
    EXPECT_EQ(pig->Size().y, fonts.EmojiStrike().Height());
    EXPECT_EQ(sprites.Find("emoji:🐖"), pig);  // cached

    const Sprite* sheet = sprites.Find("pictures/sheet.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Size(), (Vec2i{40, 20}));
    EXPECT_GT(sheet->texture->LevelCount(), 1);  // sprites are drawn at many sizes
}

TEST_F(SpriteLibraryTest, DefinitionsNameOtherSpritesAndRegionsOfSheets) {
    sprites.Define("Gold", "emoji:🪙");
    sprites.Define("LeftHalf", "pictures/sheet.png", RectI{0, 0, 20, 20});
    // A name defined as itself is accepted here; the loop is reported only when Find follows it.
    sprites.Define("Loop", "Loop");
    ASSERT_NE(sprites.Find("Gold"), nullptr);
    // A defined name shares the texture of the sprite it stands for instead of getting a second
    // one.
    EXPECT_EQ(sprites.Find("Gold")->texture, sprites.Find("emoji:🪙")->texture);
    ASSERT_NE(sprites.Find("LeftHalf"), nullptr);
    EXPECT_EQ(sprites.Find("LeftHalf")->region, (RectI{0, 0, 20, 20}));

    EXPECT_EQ(sprites.Find("Loop"), nullptr);
    // LastError is read straight after each failed Find, because the next failure is expected to
    // leave its own message there.
    EXPECT_NE(sprites.LastError().find("loop"), std::string::npos);
    EXPECT_EQ(sprites.Find("pictures/none.png"), nullptr);
    EXPECT_NE(sprites.LastError().find("none.png"), std::string::npos);
    EXPECT_EQ(sprites.Find("NotAName"), nullptr);
    EXPECT_NE(sprites.LastError().find("NotAName"), std::string::npos);
}

TEST(SpriteSetTest, SharedMetricsApplyToEverySpriteAndKeepTheirSources) {
    SpriteSet set;
    set.Add("Gold", "emoji:🪙");
    SpriteGlyph metrics;
    metrics.scale = 1.5f;
    metrics.advance = 30;
    set.SetMetrics(metrics);
    set.Add("10000_SpinItem", "pictures/spin.png");  // added later: gets the same metrics
    for (const char* name : {"Gold", "10000_SpinItem"}) {
        const SpriteGlyph* glyph = set.Find(name);
        ASSERT_NE(glyph, nullptr);
        EXPECT_FLOAT_EQ(glyph->scale, 1.5f);
        EXPECT_FLOAT_EQ(glyph->advance, 30);
    }
    // metrics.source was never set, so this would fail if SetMetrics copied the whole glyph over
    // the entry.
    EXPECT_EQ(set.Find("Gold")->source, "emoji:🪙");
    EXPECT_EQ(set.Find("Missing"), nullptr);
}
