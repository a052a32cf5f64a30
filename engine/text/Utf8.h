#pragma once
// Whole-text UTF-8 helpers on top of the media layer's decoder (which turns broken bytes into
// U+FFFD one byte at a time, so a bad text still draws).

#include <string>
#include <string_view>

#include "engine/media/Utf8.h"

namespace engine {

// Decodes a whole text into code points.
std::u32string DecodeUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace engine
