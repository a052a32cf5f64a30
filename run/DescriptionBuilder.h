#pragma once
// The description builder: authored descriptions name game objects by identifier in square
// brackets ("[Item_Slime]", "[Rare_Epic]", "[Gold]"); before a description is shown, each token
// becomes rich text: the word for gold, the coloured name of a rarity, or the picture of an item
// or treasure inside a link named after it, so that tapping the picture can open that item.
// Everything else is copied unchanged.

#include <string>
#include <string_view>

// Makes item pictures as tall as the text around them (gold pictures are drawn smaller).
inline constexpr std::string_view SizeUpStr = "<size=100%>";

// StageGameManager.CombineDescription. A name that is not an item or treasure identifier is
// logged as a warning and shown as "Item_ID_ERROR"; an unknown rarity disappears.
std::string CombineDescription(std::string_view description, bool SizeFlag);

// Makes the records' description block (ItemData::Sort_ItemDescription) expand through
// CombineDescription. Called once at start-up, before any view shows a description.
void InstallDescriptionBuilder();
