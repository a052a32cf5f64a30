#pragma once
// A picture as the content names it: "emoji:🐖" (a glyph drawn from the colour emoji font) or a
// PNG path relative to the content folder. The empty text means no picture.

#include <string>
#include <string_view>

struct ImageRef {
    static constexpr std::string_view EmojiPrefix = "emoji:";

    std::string text;

    bool IsNone() const { return text.empty(); }
    bool IsEmoji() const { return text.starts_with(EmojiPrefix); }
    // The glyph of an emoji picture; empty for a file.
    std::string_view Emoji() const {
        return IsEmoji() ? std::string_view(text).substr(EmojiPrefix.size()) : std::string_view();
    }

    friend bool operator==(const ImageRef&, const ImageRef&) = default;
};
