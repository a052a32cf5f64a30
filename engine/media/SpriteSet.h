#pragma once
// The pictures that may appear inside text (<sprite name="Gold">), each with the glyph box it
// occupies in a line. Sources are sprite names (see SpriteLibrary); metrics are in units of the
// text's font size / 32, so one set fits text of any size.

#include <map>
#include <string>
#include <string_view>

namespace engine {

struct SpriteGlyph {
    std::string source;  // sprite name: "emoji:🪙", "pictures/gold.png", ...
    float scale = 1.0f;  // extra scale on top of the metrics
    float width = 32.0f;
    float height = 32.0f;
    float bearingX = 0.0f;   // from the pen position to the picture's left edge
    float bearingY = 24.0f;  // from the baseline up to the picture's top edge
    float advance = 20.0f;   // how far the pen moves after it
};

class SpriteSet {
public:
    void Add(std::string name, std::string source);
    const SpriteGlyph* Find(std::string_view name) const;
    // Gives every sprite of the set the same box, keeping each one's source.
    void SetMetrics(const SpriteGlyph& metrics);
    size_t Size() const { return glyphs_.size(); }

private:
    SpriteGlyph metrics_;
    std::map<std::string, SpriteGlyph, std::less<>> glyphs_;
};

}  // namespace engine
