/*
 * Decodes UTF-8 and cuts text into emoji and ordinary runs. SplitEmojiRuns walks the text with
 * DecodeUtf8, looks one code point ahead for the emoji selector, and closes a run whenever the
 * kind changes. Its runs are views into the caller's text, which must outlive them.
 */
#include "engine/media/Utf8.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kPresentationSelector = 0xFE0F;

struct Range {
    char32_t first, last;
};

// Basic-plane code points with emoji presentation by default; everything from U+1F000 up to
// U+1FAFF is checked by range below.
constexpr Range kBmpEmoji[] = {
    {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
    {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
    {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
    {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
    {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
    {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
};

bool InRanges(char32_t cp) {
    return std::any_of(std::begin(kBmpEmoji), std::end(kBmpEmoji),
                       [cp](const Range& r) { return cp >= r.first && cp <= r.last; });
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

// Needs pos to be inside the text, as the lead byte is read unchecked. The lead gives the length
// and top bits, and each further byte adds six: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    // A sequence cut off by the end gives up only its lead byte; the bytes left over are decoded
    // by later calls.
    if (pos + length > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(c)) {
            // Skipping only the lead lets the byte that broke the sequence start a character of
            // its own, so "C3 41" still yields the letter A.
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    pos += length;
    return cp;
}

bool IsEmojiCodepoint(char32_t cp) {
    return (cp >= 0x1F000 && cp <= 0x1FAFF) || InRanges(cp);
}

bool IsEmojiModifier(char32_t cp) {
    return cp == kPresentationSelector || cp == 0x200D /* zero-width joiner */ || cp == 0x20E3 /* keycap */ ||
           (cp >= 0x1F3FB && cp <= 0x1F3FF) /* skin tones */ ||
           (cp >= 0xE0020 && cp <= 0xE007F) /* tag sequences (flags of regions) */;
}

std::vector<TextRun> SplitEmojiRuns(std::string_view text) {
    std::vector<TextRun> runs;
    size_t runStart = 0;
    bool runEmoji = false;
    bool afterJoiner = false;  // the code point after a ZWJ belongs to the same picture
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        const char32_t cp = DecodeUtf8(text, pos);
        // The look-ahead moves a copy, so the selector is still visited by the loop in its own
        // turn.
        size_t peek = pos;
        const bool selected = peek < text.size() && DecodeUtf8(text, peek) == kPresentationSelector;
        const bool inEmojiRun = start > 0 && runEmoji;
        // Modifiers and joined code points count only inside an emoji run; a stray joiner in plain
        // text stays text. In "1️⃣" the digit is selected by its U+FE0F, and the selector and
        // keycap then extend the run.
        const bool emoji =
            (inEmojiRun && (IsEmojiModifier(cp) || afterJoiner)) || IsEmojiCodepoint(cp) || selected;
        // The first code point sets the kind of the first run; there is nothing to close yet.
        if (start == 0) {
            runEmoji = emoji;
        } else if (emoji != runEmoji) {
            // Ends before the current code point, which opens the next run.
            runs.push_back({text.substr(runStart, start - runStart), runEmoji});
            runStart = start;
            runEmoji = emoji;
        }
        afterJoiner = emoji && cp == 0x200D;
    }
    // The loop closes a run only on a change, so the last one is added here; empty text gives no
    // runs.
    if (runStart < text.size()) runs.push_back({text.substr(runStart), runEmoji});
    return runs;
}

}  // namespace engine
