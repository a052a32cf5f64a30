/*
 * Measures and renders UTF-8 runs through one SDL_ttf face that it owns. Views are copied into a
 * std::string first, because SDL_ttf expects null-terminated text.
 */
#include "engine/media/Font.h"

#include <string>

namespace engine {

Font::Font(FontPtr font, int pixelSize, int outline)
    : font_(std::move(font)), pixelSize_(pixelSize), outline_(outline) {
    // The outline is state of the face itself, so it affects later measuring and rendering alike.
    TTF_SetFontOutline(font_.get(), outline_);
}

int Font::Ascent() const {
    return TTF_FontAscent(font_.get());
}
int Font::Descent() const {
    // SDL_ttf reports the descent as negative, so -5 becomes 5.
    return -TTF_FontDescent(font_.get());
}
int Font::LineSkip() const {
    return TTF_FontLineSkip(font_.get());
}
int Font::Height() const {
    return TTF_FontHeight(font_.get());
}

bool Font::HasGlyph(char32_t cp) const {
    return TTF_GlyphIsProvided32(font_.get(), Uint32(cp)) != 0;
}

std::optional<GlyphMetrics> Font::Glyph(char32_t cp) const {
    GlyphMetrics m;
    if (TTF_GlyphMetrics32(font_.get(), Uint32(cp), &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) != 0)
        return std::nullopt;
    return m;
}

int Font::Advance(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font_.get(), std::string(utf8).c_str(), &w, &h);
    return w;
}

// Null also when SDL_ttf cannot render the run or the conversion fails, so callers must check even
// for text that is not empty.
SurfacePtr Font::Render(std::string_view utf8) const {
    if (utf8.empty()) return nullptr;
    SurfacePtr rendered(
        TTF_RenderUTF8_Blended(font_.get(), std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255}));
    if (!rendered) return nullptr;
    if (rendered->format->format == SDL_PIXELFORMAT_ARGB8888) return rendered;
    return SurfacePtr(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

}  // namespace engine
