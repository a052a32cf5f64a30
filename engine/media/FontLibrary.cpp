/*
 * Loads the font files into memory once and opens faces from those bytes on demand. Get caches a
 * text font for each weight, size and outline, while emoji go through one font at strike size
 * whose measurements and pictures are scaled to the text.
 */
#include "engine/media/FontLibrary.h"

#include "engine/media/SurfaceScaler.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace engine {

// Members are initialised in declaration order, so the emoji bytes are loaded before the font that
// reads them; the reverse order on destruction closes the fonts before their bytes go.
FontLibrary::FontLibrary(const FontLocator& locator)
    : regularFile_(ReadFile(locator.Find(FontFace::Regular))),
      boldFile_(ReadFile(locator.Find(FontFace::Bold))),
      emojiFile_(ReadFile(locator.Find(FontFace::Emoji))),
      emoji_(std::make_unique<Font>(Open(emojiFile_, kEmojiStrikeSize), kEmojiStrikeSize, 0)) {}

FontLibrary::Bytes FontLibrary::ReadFile(const std::string& path) {
    // Opening at the end makes tellg give the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw FontMissingError("cannot read font file " + path);
    const std::streamsize size = in.tellg();
    if (size <= 0) throw FontMissingError("font file " + path + " is empty");
    Bytes bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw FontMissingError("cannot read font file " + path);
    return bytes;
}

FontPtr FontLibrary::Open(const Bytes& bytes, int pixelSize) const {
    // SDL reads from this memory without copying it, so the bytes must stay unchanged for as long
    // as the font is open. The 1 below hands the source to SDL_ttf, which closes it.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    FontPtr font(TTF_OpenFontRW(source, 1, pixelSize));
    if (!font) throw std::runtime_error(std::string("cannot open font: ") + TTF_GetError());
    return font;
}

Font& FontLibrary::Get(FontWeight weight, int pixelSize, int outline) {
    // Clamping comes before the key is built, so sizes 0 and 1 share one entry.
    pixelSize = std::max(pixelSize, 1);
    outline = std::max(outline, 0);
    const auto key = std::make_tuple(weight, pixelSize, outline);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return *it->second;
    const Bytes& file = weight == FontWeight::Bold ? boldFile_ : regularFile_;
    auto font = std::make_unique<Font>(Open(file, pixelSize), pixelSize, outline);
    // The map holds pointers and nothing is removed from it, so the returned reference stays valid
    // as long as the library.
    return *fonts_.emplace(key, std::move(font)).first->second;
}

// Each value is rounded on its own, so ascent plus descent can differ from height by a pixel. At
// size 20 the scale is 20 / 109, about 0.183, and a strike ascent of 100 becomes 18.
EmojiMetrics FontLibrary::EmojiAt(int pixelSize) const {
    const float scale = float(pixelSize) / kEmojiStrikeSize;
    return {scale, int(std::lround(emoji_->Ascent() * scale)), int(std::lround(emoji_->Descent() * scale)),
            int(std::lround(emoji_->Height() * scale))};
}

int FontLibrary::EmojiAdvance(std::string_view emoji, int pixelSize) const {
    return int(std::lround(emoji_->Advance(emoji) * EmojiAt(pixelSize).scale));
}

SurfacePtr FontLibrary::RenderEmojiStrike(std::string_view emoji) const {
    return emoji_->Render(emoji);
}

SurfacePtr FontLibrary::RenderEmoji(std::string_view emoji, int pixelSize) const {
    SurfacePtr strike = RenderEmojiStrike(emoji);
    if (!strike) return nullptr;
    const float scale = EmojiAt(pixelSize).scale;
    // At least one pixel each way, so a tiny size cannot round to an empty picture: a strike 136
    // wide gives 30 at size 24, but 0 without the limit at a scale under 1/272.
    const int w = std::max(1, int(std::lround(strike->w * scale)));
    const int h = std::max(1, int(std::lround(strike->h * scale)));
    return ResizeSurface(*strike, w, h);
}

}  // namespace engine
