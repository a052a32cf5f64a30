#pragma once
// UTF-8 decoding for the text engine. Authored texts are UTF-8; a broken byte sequence must never
// stop a label from drawing, so it decodes to U+FFFD and the walk moves on by one byte.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the code point that starts at text[pos] and advances pos past it.
// pos must be < text.size().
char32_t DecodeUtf8(std::string_view text, size_t& pos);

// Decodes a whole text into code points.
std::u32string DecodeUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace engine
