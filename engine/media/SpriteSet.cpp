/*
 * Keeps named glyphs under one shared box: Add starts each glyph from the current metrics, and
 * SetMetrics rewrites those already stored.
 */
#include "engine/media/SpriteSet.h"

namespace engine {

void SpriteSet::Add(std::string name, std::string source) {
    SpriteGlyph glyph = metrics_;
    glyph.source = std::move(source);
    glyphs_[std::move(name)] = std::move(glyph);
}

const SpriteGlyph* SpriteSet::Find(std::string_view name) const {
    const auto it = glyphs_.find(name);
    return it == glyphs_.end() ? nullptr : &it->second;
}

void SpriteSet::SetMetrics(const SpriteGlyph& metrics) {
    metrics_ = metrics;
    for (auto& [name, glyph] : glyphs_) {
        // Saved first, since the next assignment overwrites the whole glyph.
        std::string source = std::move(glyph.source);
        glyph = metrics;
        glyph.source = std::move(source);
    }
}

}  // namespace engine
