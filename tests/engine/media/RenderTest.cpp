// The renderer on the offscreen backend: fills, textures, tints, seams and mip levels.

#include "engine/media/OffscreenScreen.h"
#include "engine/media/SurfaceScaler.h"
#include "tests/support/SurfacePixels.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void Fill(SDL_Surface& s, uint32_t argb) {
    SDL_FillRect(&s, nullptr, argb);
}

Quad QuadOf(RectF r) {
    return Quad{{{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}};
}

class RenderTest : public testing::Test {
protected:
    RenderTest() : screen({64, 64}) {}
    Renderer& R() { return screen.GetRenderer(); }
    uint32_t At(int x, int y) {
        frame = R().ReadPixels();
        return ArgbAt(*frame, x, y) & 0xFFFFFF;
    }

    OffscreenScreen screen;
    SurfacePtr frame;
};

}  // namespace

TEST_F(RenderTest, FillsAndTintedTextures) {
    R().Clear(Color::Black());
    R().FillRect({0, 0, 32, 64}, Color::Hex(0x336699));
    SurfacePtr white = MakeArgbSurface(8, 8);
    Fill(*white, 0xFFFFFFFF);
    const auto texture = R().CreateTexture(*white, TextureFilter::Nearest);
    R().DrawTexture(*texture, texture->Bounds(), QuadOf({32, 0, 32, 32}), Color::Hex(0xFF8000));
    R().DrawTexture(*texture, texture->Bounds(), QuadOf({32, 32, 32, 32}), Color::Hex(0xFFFFFF, 128));
    EXPECT_EQ(At(10, 10), 0x336699u);
    EXPECT_EQ(At(40, 10), 0xFF8000u);             // tint multiplies white
    EXPECT_NEAR(int(At(40, 40) & 0xFF), 128, 1);  // half alpha over black
}

TEST_F(RenderTest, AdjacentQuadsAtFractionalEdgesShareTheirPixelsExactly) {
    // Two half-transparent quads meeting at x = 20.4: a gap would show black, an overlap brighter.
    R().Clear(Color::Black());
    R().FillQuad(QuadOf({3.6f, 0, 16.8f, 10}), Color{255, 255, 255, 128});
    R().FillQuad(QuadOf({20.4f, 0, 17.3f, 10}), Color{255, 255, 255, 128});
    for (int x = 4; x < 38; ++x) EXPECT_NEAR(int(At(x, 5) & 0xFF), 128, 1) << x;
    EXPECT_EQ(At(3, 5), 0u);
    EXPECT_EQ(At(38, 5), 0u);
}

TEST_F(RenderTest, RotatedQuadsAreDrawnAsTriangles) {
    R().Clear(Color::Black());
    // A diamond around (32, 32).
    R().FillQuad(Quad{{{32, 12}, {52, 32}, {32, 52}, {12, 32}}}, Color::Hex(0x00FF00));
    EXPECT_EQ(At(32, 32), 0x00FF00u);
    EXPECT_EQ(At(32, 15), 0x00FF00u);
    EXPECT_EQ(At(14, 14), 0u);  // the bounding box's corner stays empty
}

TEST_F(RenderTest, RoundedBoxesAreOpaqueInsideAndClearAtTheCorners) {
    const Texture& box = R().RoundedBox(10);
    EXPECT_EQ(box.Width(), 22);
    EXPECT_EQ(&box, &R().RoundedBox(10));  // cached per radius
    R().Clear(Color::Black());
    R().DrawTexture(box, box.Bounds(), QuadOf({0, 0, 22, 22}), Color::White());
    EXPECT_EQ(At(0, 0), 0u);
    EXPECT_EQ(At(11, 11), 0xFFFFFFu);
    EXPECT_EQ(At(11, 0), 0xFFFFFFu);  // the straight edge is full
    // Anti-aliased: pixels on the curve are partly covered.
    frame = R().ReadPixels();
    int partial = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const uint32_t v = ArgbAt(*frame, x, y) & 0xFF;
            if (v > 0 && v < 255) ++partial;
        }
    EXPECT_GE(partial, 8);
}

// The unrotated path lays four textured corners and three solid bands side by side: a
// translucent fill shows any overlap (a brighter seam) or gap (a dark one) at once.
TEST_F(RenderTest, RoundedFillsCoverEachPixelOnceAndStayInsideTheirRect) {
    const Color half{255, 255, 255, 128};
    R().Clear(Color::Black());
    R().FillRoundedQuad(QuadOf({4, 4, 40, 30}), 8, half);
    frame = R().ReadPixels();
    const uint32_t inside = ArgbAt(*frame, 24, 19) & 0xFF;
    EXPECT_GT(inside, 100u);
    EXPECT_LT(inside, 160u);
    for (int y = 4; y < 34; ++y)
        for (int x = 4; x < 44; ++x) {
            const bool inCorner = (x < 12 || x >= 36) && (y < 12 || y >= 26);
            if (inCorner) continue;
            ASSERT_EQ(ArgbAt(*frame, x, y) & 0xFF, inside) << x << "," << y;
        }
    EXPECT_EQ(At(4, 4), 0u);  // outside the curve
    EXPECT_EQ(At(43, 33), 0u);
    EXPECT_EQ(At(3, 19), 0u);  // nothing spills past the rect
    EXPECT_EQ(At(44, 19), 0u);

    // A radius larger than half the rect shrinks to fit instead of spilling over.
    R().Clear(Color::Black());
    R().FillRoundedQuad(QuadOf({10, 10, 12, 40}), 30, Color::White());
    EXPECT_EQ(At(16, 30), 0xFFFFFFu);
    EXPECT_EQ(At(9, 30), 0u);
    EXPECT_EQ(At(22, 30), 0u);
    EXPECT_EQ(At(10, 10), 0u);

    // Rotated by 45 degrees: filled at the centre, empty at the bounding box's corner.
    R().Clear(Color::Black());
    R().FillRoundedQuad(Quad{{{32, 8}, {56, 32}, {32, 56}, {8, 32}}}, 6, Color::White());
    EXPECT_EQ(At(32, 32), 0xFFFFFFu);
    EXPECT_EQ(At(12, 12), 0u);
    EXPECT_EQ(At(32, 9), 0u);  // the rounded tip no longer reaches the quad's corner
}

TEST(SurfaceScalerTest, AveragesWithAlphaAndKeepsColourAtTransparentEdges) {
    // 2 x 2: black and white alternating averages to grey.
    SurfacePtr checker = MakeArgbSurface(2, 2);
    auto* p = static_cast<uint32_t*>(checker->pixels);
    const int stride = checker->pitch / 4;
    p[0] = 0xFF000000;
    p[1] = 0xFFFFFFFF;
    p[stride] = 0xFFFFFFFF;
    p[stride + 1] = 0xFF000000;
    SurfacePtr grey = ResizeSurface(*checker, 1, 1);
    EXPECT_NEAR(int(ArgbAt(*grey, 0, 0) & 0xFF), 128, 1);
    EXPECT_EQ(ArgbAt(*grey, 0, 0) >> 24, 255u);

    // Opaque red beside fully transparent black: half-transparent red, not dark red.
    SurfacePtr edge = MakeArgbSurface(2, 1);
    p = static_cast<uint32_t*>(edge->pixels);
    p[0] = 0xFFFF0000;
    p[1] = 0x00000000;
    SurfacePtr half = ResizeSurface(*edge, 1, 1);
    EXPECT_NEAR(int(ArgbAt(*half, 0, 0) >> 24), 128, 1);
    EXPECT_EQ(ArgbAt(*half, 0, 0) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(RenderTest, MipLevelsFollowTheDrawnSize) {
    SurfacePtr picture = MakeArgbSurface(128, 64);
    Fill(*picture, 0xFFFFFFFF);
    const auto texture = R().CreateTexture(*picture, TextureFilter::Linear, true);
    ASSERT_EQ(texture->LevelCount(), 4);  // 128x64, 64x32, 32x16, 16x8
    struct Case {
        Vec2 drawn;
        int level;
    };
    const Case cases[] = {{{128, 64}, 0}, {{200, 100}, 0}, {{100, 50}, 0}, {{64, 32}, 1},
                          {{40, 20}, 1},  {{32, 16}, 2},   {{5, 3}, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(texture->LevelFor(texture->Bounds(), c.drawn), c.level) << c.drawn.x;
    EXPECT_EQ(texture->SourceAt({64, 32, 64, 32}, 1), (RectI{32, 16, 32, 16}));
}
