#include "presentation/EffectArt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/media/SdlHandles.h"

namespace {

// Share of pixels that are visibly covered.
float CoveredShare(SDL_Surface& frame) {
    int covered = 0;
    for (int y = 0; y < frame.h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame.pixels) + y * frame.pitch);
        for (int x = 0; x < frame.w; ++x) covered += (row[x] >> 24) >= 40 ? 1 : 0;
    }
    return float(covered) / float(frame.w * frame.h);
}

// Pastes a frame onto the sheet over a slot-coloured square, so the sheet shows what a player sees.
void Paste(SDL_Surface& frame, SDL_Surface& sheet, int x, int y) {
    const SDL_Rect slot{x + 14, y + 14, 100, 100};
    SDL_FillRect(&sheet, &slot, SDL_MapRGB(sheet.format, 0x3A, 0x2E, 0x4A));
    SDL_Rect to{x, y, frame.w, frame.h};
    SDL_SetSurfaceBlendMode(&frame, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(&frame, nullptr, &sheet, &to);
}

}  // namespace

// Every frame-animated kind must show something in every frame without filling the whole square
// (a recipe that paints nothing, or a flood, is a broken look); the contact sheet under the build
// folder is for looking at them all at once.
TEST(EffectArt, EveryAnimatedKindPaintsVisibleFramesAndTheSheetIsWritten) {
    const int size = EffectArt::kFrameSize;
    const int columns = 8;
    int row = 0;
    engine::SurfacePtr sheet = engine::MakeArgbSurface(size * columns, size * 28);
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 0x1E, 0x18, 0x2A));
    for (const EnumEntry<Effect>& entry : EnumEntries<Effect>()) {
        const auto frames = EffectArt::PaintFrames(entry.value);
        EXPECT_EQ(frames.empty(), !EffectArt::HasFrames(entry.value));
        if (entry.value == Effect::None || entry.value == Effect::Shake) {
            EXPECT_TRUE(frames.empty()) << entry.name;
            continue;
        }
        ASSERT_GE(frames.size(), 5u) << entry.name;
        ASSERT_LE(frames.size(), size_t(columns)) << entry.name;
        for (size_t i = 0; i < frames.size(); ++i) {
            ASSERT_TRUE(frames[i]) << entry.name;
            const float share = CoveredShare(*frames[i]);
            EXPECT_GT(share, 0.003f) << entry.name << " frame " << i;
            EXPECT_LT(share, 0.75f) << entry.name << " frame " << i;
            Paste(*frames[i], *sheet, int(i) * size, row * size);
        }
        ++row;
    }
    const std::filesystem::path out = std::filesystem::current_path() / "effect-frames.png";
    EXPECT_TRUE(engine::SavePng(*sheet, out.string().c_str())) << SDL_GetError();
}
