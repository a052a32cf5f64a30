#pragma once
// The fonts of the game, opened once per (weight, pixel size, outline) and kept. Font files are read
// into memory once, so a new size costs no file access.
//
// The colour emoji font is a bitmap font with a single strike (109 px em); it is always opened at
// that size and its pictures are scaled down to the size of the text around them.

#include "engine/media/Font.h"
#include "engine/media/FontLocator.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace engine {

enum class FontWeight { Regular, Bold };

// An emoji run's box at a text size, in pixels.
struct EmojiMetrics {
    float scale = 1.0f;  // from the 109 px strike to this size
    int ascent = 0;      // above the baseline
    int descent = 0;     // below the baseline, positive
    int height = 0;      // of a rendered run
};

class FontLibrary {
public:
    static constexpr int kEmojiStrikeSize = 109;

    // Reads all three font files; throws FontMissingError when one is missing.
    explicit FontLibrary(const FontLocator& locator);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    Font& Get(FontWeight weight, int pixelSize, int outline = 0);

    Font& EmojiStrike() { return *emoji_; }
    bool HasEmoji(char32_t cp) const { return emoji_->HasGlyph(cp); }
    EmojiMetrics EmojiAt(int pixelSize) const;
    // Width of an emoji run drawn beside text of `pixelSize`.
    int EmojiAdvance(std::string_view emoji, int pixelSize) const;
    // An emoji run in colour at its native strike size (for sprites) ...
    SurfacePtr RenderEmojiStrike(std::string_view emoji) const;
    // ... and scaled to sit in text of `pixelSize` (averaged down, not sampled, so it stays clean).
    SurfacePtr RenderEmoji(std::string_view emoji, int pixelSize) const;

private:
    using Bytes = std::vector<unsigned char>;
    static Bytes ReadFile(const std::string& path);
    FontPtr Open(const Bytes& bytes, int pixelSize) const;

    Bytes regularFile_;
    Bytes boldFile_;
    Bytes emojiFile_;
    std::unique_ptr<Font> emoji_;
    std::map<std::tuple<FontWeight, int, int>, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine
