#pragma once
// The description builder turns authored tokens ("[Item_Slime]", gold marks) into rich text. It
// lives with the run controller; the records only join their lines, so the builder installs
// itself here instead of the catalogue depending on it. Until one is installed, texts pass
// through unchanged.

#include <functional>
#include <string>
#include <string_view>

using DescriptionExpander = std::function<std::string(std::string_view text, bool sizeFlag)>;

// An empty function restores the pass-through.
void SetDescriptionExpander(DescriptionExpander expander);
std::string ExpandDescription(std::string_view text, bool sizeFlag);
