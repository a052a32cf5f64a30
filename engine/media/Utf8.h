#pragma once
// Just enough Unicode for drawing: decoding UTF-8 and telling emoji (drawn from the colour emoji
// font) from text (drawn from the Korean font).

#include <string_view>
#include <vector>

namespace engine {

// Decodes the code point at `pos` and moves `pos` past it. Malformed bytes decode as U+FFFD, one
// byte at a time, so a bad string never stalls a loop.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

// Code points that are pictures by default (emoji presentation).
bool IsEmojiCodepoint(char32_t cp);
// Code points that only change or join the emoji before them (variation selector, skin tone, ZWJ...).
bool IsEmojiModifier(char32_t cp);

struct TextRun {
    std::string_view text;
    bool emoji = false;
};

// Splits text into alternating runs of ordinary text and emoji sequences. A code point followed by
// U+FE0F (emoji presentation selector) counts as emoji, so "1️⃣" and "❤️" are pictures.
std::vector<TextRun> SplitEmojiRuns(std::string_view text);

}  // namespace engine
