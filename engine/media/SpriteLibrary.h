#pragma once
// Resolves sprite names to pictures and keeps them. A name is one of
//   "emoji:🐖"          the glyph from the colour emoji font,
//   "pictures/x.png"    a PNG file, relative to the content folder (or absolute),
//   a defined name      see Define: another name, optionally a region of it (sheets).
// A name that cannot be loaded is reported once and then draws nothing.

#include "engine/media/FontLibrary.h"
#include "engine/media/Renderer.h"
#include "engine/media/Sprite.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SpriteLibrary {
public:
    static constexpr std::string_view kEmojiPrefix = "emoji:";

    SpriteLibrary(Renderer& renderer, FontLibrary& fonts, std::string contentRoot);

    // The sprite for `name`, loading it on first use; null when it cannot be made.
    const Sprite* Find(std::string_view name);
    // Makes `name` stand for `source` (any name above), or for `region` of it.
    void Define(std::string name, std::string source, std::optional<RectI> region = std::nullopt);
    // Registers a picture made in code under `name`.
    void Add(std::string name, Sprite sprite);

    // Why the last failed Find failed (empty when none did).
    const std::string& LastError() const { return lastError_; }

private:
    struct Definition {
        std::string source;
        std::optional<RectI> region;
    };

    const Sprite* Resolve(const std::string& name, int depth);
    std::optional<Sprite> Load(const std::string& name, int depth);
    std::optional<Sprite> LoadEmoji(std::string_view emoji);
    std::optional<Sprite> LoadPng(const std::string& path);
    std::optional<Sprite> Fail(const std::string& message);

    Renderer& renderer_;
    FontLibrary& fonts_;
    std::string contentRoot_;
    std::map<std::string, Definition, std::less<>> definitions_;
    std::map<std::string, std::optional<Sprite>, std::less<>> cache_;
    std::string lastError_;
};

}  // namespace engine
