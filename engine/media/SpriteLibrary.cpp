/*
 * Turns a sprite name into a texture and region, and remembers the outcome, failures included.
 * Find enters Resolve, which answers from the cache or calls Load; Load follows a definition by
 * calling Resolve again, or renders an emoji or reads a PNG. Define and Add change what a name
 * yields in later lookups.
 */
#include "engine/media/SpriteLibrary.h"

#include "engine/core/Log.h"

#include <SDL_image.h>

#include <filesystem>

namespace engine {
namespace {

// Definitions may refer to each other; a cycle is an authoring mistake, not a hang.
constexpr int kMaxDefinitionDepth = 8;

bool EndsWithPng(std::string_view name) {
    // Guards the subtraction below, which would wrap round for a shorter name.
    if (name.size() < 4) return false;
    std::string ext(name.substr(name.size() - 4));
    // std::tolower is undefined for negative values, which a plain char may hold in UTF-8 names.
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

}  // namespace

SpriteLibrary::SpriteLibrary(Renderer& renderer, FontLibrary& fonts, std::string contentRoot)
    : renderer_(renderer), fonts_(fonts), contentRoot_(std::move(contentRoot)) {}

const Sprite* SpriteLibrary::Find(std::string_view name) {
    return Resolve(std::string(name), 0);
}

const Sprite* SpriteLibrary::Resolve(const std::string& name, int depth) {
    auto it = cache_.find(name);
    if (it == cache_.end()) {
        std::optional<Sprite> loaded = Load(name, depth);
        // An empty optional is stored too, so a failed name is not loaded again. The pointer
        // returned below stays valid while other names are added, because map nodes do not move.
        it = cache_.insert_or_assign(name, std::move(loaded)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void SpriteLibrary::Define(std::string name, std::string source, std::optional<RectI> region) {
    // Drops the old result, even a failure, so the next Find uses the new definition. Pointers
    // Find gave out for this name dangle afterwards.
    cache_.erase(name);
    definitions_[std::move(name)] = Definition{std::move(source), region};
}

void SpriteLibrary::Add(std::string name, Sprite sprite) {
    cache_[std::move(name)] = std::move(sprite);
}

std::optional<Sprite> SpriteLibrary::Load(const std::string& name, int depth) {
    // Find starts at depth 0, so eight hops are allowed; with a -> b -> a the ninth hop fails
    // here.
    if (depth > kMaxDefinitionDepth) return Fail("sprite definitions loop at \"" + name + "\"");
    // Definitions are tested first, so one may shadow an emoji or file name.
    if (const auto def = definitions_.find(name); def != definitions_.end()) {
        // Through the cache, so a name and its definitions share one texture.
        const Sprite* base = Resolve(def->second.source, depth + 1);
        if (!base) return std::nullopt;
        Sprite sprite = *base;
        // The region replaces the base's region and counts from the texture's corner, not from the
        // base's.
        if (def->second.region) sprite.region = *def->second.region;
        return sprite;
    }
    if (name.starts_with(kEmojiPrefix)) return LoadEmoji(std::string_view(name).substr(kEmojiPrefix.size()));
    if (EndsWithPng(name)) return LoadPng(name);
    return Fail("unknown sprite \"" + name + "\"");
}

std::optional<Sprite> SpriteLibrary::LoadEmoji(std::string_view emoji) {
    SurfacePtr surface = fonts_.RenderEmojiStrike(emoji);
    if (!surface) return Fail("emoji \"" + std::string(emoji) + "\" cannot be rendered: " + TTF_GetError());
    auto texture = renderer_.CreateTexture(*surface, TextureFilter::Linear, true);
    return Sprite{texture, texture->Bounds()};
}

std::optional<Sprite> SpriteLibrary::LoadPng(const std::string& path) {
    const std::filesystem::path file = std::filesystem::path(path).is_absolute()
                                           ? std::filesystem::path(path)
                                           : std::filesystem::path(contentRoot_) / path;
    SurfacePtr surface(IMG_Load(file.string().c_str()));
    if (!surface) return Fail("cannot load " + file.string() + ": " + IMG_GetError());
    auto texture = renderer_.CreateTexture(*surface, TextureFilter::Linear, true);
    return Sprite{texture, texture->Bounds()};
}

std::optional<Sprite> SpriteLibrary::Fail(const std::string& message) {
    lastError_ = message;
    LogWarning(message);
    return std::nullopt;
}

}  // namespace engine
