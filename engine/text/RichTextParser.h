#pragma once
// Reads the markup that the game's texts use:
//   <size=N%> <size=N> </size>   <color=#RRGGBB> <color=#RRGGBBAA> </color>
//   <indent=N%> </indent>   <nobr> </nobr>   <link=ID> <link="ID"> </link>
//   <sprite name="X"> <sprite name=X>   and "\n" for a line break.
// Anything else between angle brackets is shown as written, so a typo in authored text stays
// visible instead of silently eating words. Each tag kind nests on its own stack; a closing tag
// with nothing open is dropped (the description builder always closes its size tag), and tags
// still open at the end simply end with the text.

#include <string_view>

#include "engine/text/RichText.h"

namespace engine {

class RichTextParser {
public:
    static RichText Parse(std::string_view markup);
};

}  // namespace engine
