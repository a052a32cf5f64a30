#pragma once
// The pictures that descriptions show inline (<sprite name="4_Wood_Box">): the gold coin and
// every item and treasure under its sprite name, taken from the catalogue's pictures. The text
// engine knows only names and picture sources; this is where the catalogue hands them over.

#include "catalogue/GameContent.h"
#include "engine/media/SpriteSet.h"

// The gold amounts' coin, "<sprite name=\"Gold\">".
inline constexpr std::string_view GoldSpriteSource = "emoji:🪙";

// Adds "Gold" and, for every item and treasure record with a picture, SpriteName(id) -> its
// picture (an "emoji:" glyph or a PNG path relative to the content folder). Items include the
// token pictures "10000_SpinItem" and "10001_RemoveItem".
void FillInlineSprites(engine::SpriteSet& sprites, const GameContent& content);
