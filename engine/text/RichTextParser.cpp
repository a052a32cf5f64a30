/*
 * Turns markup into a flat RichText in one pass from left to right. MarkupReader cuts the input at
 * angle brackets, ReadTag and its helpers decide whether a piece is a known tag, and Apply then
 * changes the open-tag state or emits an element. Everything else goes through AppendText, which
 * decodes it and gathers codepoints into chunks of equal style. An element takes its style from
 * the open tags at the moment it is pushed, so a tag has to change that state before pushing an
 * element that should show it.
 */
#include "engine/text/RichTextParser.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

enum class TagKind : uint8_t { Size, Color, Indent, NoBreak, Link, Sprite };

// One recognised tag. The kind tells which of the value fields counts; closing tags and nobr leave
// them all at their defaults.
struct Tag {
    TagKind kind = TagKind::Size;
    bool closing = false;
    TextSize size;
    Color color;
    float percent = 0.0f;
    std::string argument;  // the link identifier or the sprite name
};

Tag MakeTag(TagKind kind, bool closing = false) {
    Tag tag;
    tag.kind = kind;
    tag.closing = closing;
    return tag;
}

char ToLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
    }
    return true;
}

// A plain non-negative decimal such as "70" or "27.5"; signs, exponents and trailing junk are
// not numbers here, so "<size=+5>" stays visible text.
std::optional<float> ParseNumber(std::string_view text) {
    // The first character must be a digit, so ".5" is refused although the loop below would let it
    // through.
    if (text.empty() || !(text.front() >= '0' && text.front() <= '9')) return std::nullopt;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.')) return std::nullopt;
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.2.3" passes the loop above, but from_chars stops after "1.2" and the end check refuses
    // it. A number too large for a float comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<uint8_t> ParseHexByte(std::string_view two) {
    // Reads two characters whatever the size of the view, so the caller must guarantee them;
    // ParseColor does by checking the length first. "7G" parses as 7 but stops one character early
    // and is refused.
    uint8_t value = 0;
    const auto [end, error] = std::from_chars(two.data(), two.data() + 2, value, 16);
    if (error != std::errc() || end != two.data() + 2) return std::nullopt;
    return value;
}

// The colour names rich texts of this kind understand besides "#RRGGBB" (the tax popup's due
// line is written "<color=red>").
std::optional<Color> NamedColor(std::string_view name) {
    static constexpr std::pair<std::string_view, Color> kNames[] = {
        {"black", Color{0, 0, 0, 255}},      {"white", Color{255, 255, 255, 255}},
        {"red", Color{255, 0, 0, 255}},      {"green", Color{0, 255, 0, 255}},
        {"blue", Color{0, 0, 255, 255}},     {"yellow", Color{255, 255, 0, 255}},
        {"orange", Color{255, 128, 0, 255}}, {"purple", Color{160, 32, 240, 255}},
    };
    for (const auto& [known, color] : kNames) {
        if (EqualsIgnoreCase(name, known)) return color;
    }
    return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view text) {
    if (const std::optional<Color> named = NamedColor(text)) return named;
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts opaque and is overwritten only by an eight-digit colour: "#FF8000" fills 255,
    // 128, 0 and leaves 255.
    uint8_t channels[4] = {255, 255, 255, 255};
    for (size_t i = 0; i * 2 < text.size(); ++i) {
        const std::optional<uint8_t> channel = ParseHexByte(text.substr(i * 2, 2));
        if (!channel) return std::nullopt;
        channels[i] = *channel;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// `X` or `"X"`, never empty and never with a stray quote.
std::optional<std::string> ParseArgument(std::string_view text) {
    // Quotes come off only as a pair. A lone one, as in "Gold with no closing quote, survives to
    // the next check and fails there, and an empty pair fails as empty.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    if (text.empty() || text.find('"') != std::string_view::npos) return std::nullopt;
    return std::string(text);
}

std::optional<Tag> ReadClosingTag(std::string_view name) {
    // Sprite is absent because it encloses nothing, so "</sprite>" is shown as text.
    static constexpr std::pair<std::string_view, TagKind> kClosable[] = {
        {"size", TagKind::Size},    {"color", TagKind::Color}, {"indent", TagKind::Indent},
        {"nobr", TagKind::NoBreak}, {"link", TagKind::Link},
    };
    for (const auto& [tagName, kind] : kClosable) {
        if (EqualsIgnoreCase(name, tagName)) return MakeTag(kind, true);
    }
    return std::nullopt;
}

std::optional<Tag> ReadSpriteTag(std::string_view body) {
    static constexpr std::string_view kPrefix = "sprite name=";
    // A body no longer than the prefix has no name to read. The prefix ignores case but needs
    // exactly one space, and the picture name keeps its case.
    if (body.size() <= kPrefix.size() || !EqualsIgnoreCase(body.substr(0, kPrefix.size()), kPrefix)) {
        return std::nullopt;
    }
    std::optional<std::string> name = ParseArgument(body.substr(kPrefix.size()));
    if (!name) return std::nullopt;
    Tag tag = MakeTag(TagKind::Sprite);
    tag.argument = std::move(*name);
    return tag;
}

// body is what stands between '<' and '>'.
std::optional<Tag> ReadTag(std::string_view body) {
    if (!body.empty() && body.front() == '/') return ReadClosingTag(body.substr(1));
    if (EqualsIgnoreCase(body, "nobr")) return MakeTag(TagKind::NoBreak);
    // Split at the first '=', so a later one belongs to the value: "link=a=b" gives the identifier
    // "a=b".
    const size_t equals = body.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = body.substr(0, equals);
    const std::string_view value = body.substr(equals + 1);
    if (EqualsIgnoreCase(name, "size")) {
        // The percent sign picks the unit and is cut off before parsing: "70%" becomes 70 of the
        // label's size, "24" becomes 24 pixels.
        const bool percent = !value.empty() && value.back() == '%';
        const std::optional<float> number = ParseNumber(percent ? value.substr(0, value.size() - 1) : value);
        if (!number) return std::nullopt;
        const auto unit = percent ? TextSize::Unit::PercentOfLabel : TextSize::Unit::Pixels;
        Tag tag = MakeTag(TagKind::Size);
        tag.size = TextSize{*number, unit};
        return tag;
    }
    if (EqualsIgnoreCase(name, "color")) {
        const std::optional<Color> color = ParseColor(value);
        if (!color) return std::nullopt;
        Tag tag = MakeTag(TagKind::Color);
        tag.color = *color;
        return tag;
    }
    if (EqualsIgnoreCase(name, "indent")) {
        // Unlike size, an indent has no pixel form, so "<indent=20>" stays text.
        if (value.empty() || value.back() != '%') return std::nullopt;
        const std::optional<float> number = ParseNumber(value.substr(0, value.size() - 1));
        if (!number) return std::nullopt;
        Tag tag = MakeTag(TagKind::Indent);
        tag.percent = *number;
        return tag;
    }
    if (EqualsIgnoreCase(name, "link")) {
        std::optional<std::string> id = ParseArgument(value);
        if (!id) return std::nullopt;
        Tag tag = MakeTag(TagKind::Link);
        tag.argument = std::move(*id);
        return tag;
    }
    // A sprite's part before '=' is "sprite name", which matches none of the names above, so the
    // whole body is handed on.
    return ReadSpriteTag(body);
}

RichElement MakeElement(RichElementKind kind) {
    RichElement element;
    element.kind = kind;
    return element;
}

template <typename T>
void PopIfAny(std::vector<T>& stack) {
    if (!stack.empty()) stack.pop_back();
}

// Holds the result and the open tags while reading. Read moves the result out and does not reset
// the rest, so a reader serves one markup.
class MarkupReader {
public:
    RichText Read(std::string_view markup) {
        size_t pos = 0;
        while (pos < markup.size()) {
            const size_t open = markup.find('<', pos);
            if (open == std::string_view::npos) {
                AppendText(markup.substr(pos));
                break;
            }
            AppendText(markup.substr(pos, open - pos));
            // A tag ends at the first '>', unless another '<' comes first: then this '<' is text.
            const size_t close = markup.find_first_of("<>", open + 1);
            // In "a < b <nobr>" the first '<' meets the second one before any '>'. It becomes text
            // and the scan resumes just after it, so the real tag is still found.
            if (close == std::string_view::npos || markup[close] == '<') {
                AppendText("<");
                pos = open + 1;
                continue;
            }
            const std::optional<Tag> tag = ReadTag(markup.substr(open + 1, close - open - 1));
            if (tag) {
                Apply(*tag);
            } else {
                AppendText(markup.substr(open, close - open + 1));
            }
            pos = close + 1;
        }
        return std::move(text_);
    }

private:
    void Apply(const Tag& tag) {
        switch (tag.kind) {
            case TagKind::Size:
                tag.closing ? PopIfAny(sizes_) : sizes_.push_back(tag.size);
                break;
            case TagKind::Color:
                tag.closing ? PopIfAny(colors_) : colors_.push_back(tag.color);
                break;
            case TagKind::Indent:
                if (tag.closing) {
                    PopIfAny(indents_);
                } else {
                    // Pushed before the element, so that the Indent element already carries the
                    // new percentage. Closing emits no element and shows only in the style of what
                    // follows.
                    indents_.push_back(tag.percent);
                    PushElement(MakeElement(RichElementKind::Indent));
                }
                break;
            case TagKind::NoBreak:
                if (tag.closing) {
                    if (noBreakDepth_ > 0) --noBreakDepth_;
                } else if (noBreakDepth_++ == 0) {
                    ++noBreakRuns_;
                }
                break;
            case TagKind::Link:
                if (tag.closing) {
                    PopIfAny(links_);
                } else {
                    // The index is taken before the identifier is added, so it is the new entry's
                    // own position. A repeated identifier gets another entry.
                    links_.push_back(static_cast<int32_t>(text_.links.size()));
                    text_.links.push_back(tag.argument);
                }
                break;
            case TagKind::Sprite: {
                RichElement sprite = MakeElement(RichElementKind::Sprite);
                sprite.spriteName = tag.argument;
                PushElement(std::move(sprite));
                break;
            }
        }
    }

    void AppendText(std::string_view utf8) {
        size_t pos = 0;
        while (pos < utf8.size()) {
            // The loop has no step of its own: DecodeUtf8 moves pos past what it read.
            const char32_t codepoint = DecodeUtf8(utf8, pos);
            if (codepoint == U'\n') {
                PushElement(MakeElement(RichElementKind::LineBreak));
            } else if (codepoint != U'\r') {  // texts saved with Windows line ends break once
                AppendCodepoint(codepoint);
            }
        }
    }

    void AppendCodepoint(char32_t codepoint) {
        const uint32_t style = CurrentStyle();
        // The last chunk grows while style and kind hold. "a<color=red>b" gives two chunks, (0, 1)
        // and (1, 1), but in "a<color=red></color>b" the style is back by the time b arrives, so
        // one chunk of length 2 results.
        if (text_.elements.empty() || text_.elements.back().kind != RichElementKind::Text ||
            text_.elements.back().style != style) {
            RichElement chunk = MakeElement(RichElementKind::Text);
            chunk.textBegin = static_cast<uint32_t>(text_.codepoints.size());
            PushElement(std::move(chunk));
        }
        text_.codepoints.push_back(codepoint);
        ++text_.elements.back().textLength;
    }

    void PushElement(RichElement element) {
        // Any style set by the caller is overwritten here, so every element gets the state of this
        // moment.
        element.style = CurrentStyle();
        text_.elements.push_back(std::move(element));
    }

    uint32_t CurrentStyle() {
        RichStyle style;
        if (!sizes_.empty()) style.size = sizes_.back();
        if (!colors_.empty()) style.color = colors_.back();
        if (!indents_.empty()) style.indentPercent = indents_.back();
        if (noBreakDepth_ > 0) style.noBreakGroup = noBreakRuns_;
        if (!links_.empty()) style.link = links_.back();
        // Compared with the last style alone, so returning to an earlier one stores it again:
        // "a<color=red>b</color>c" uses indices 0, 1 and 2, with 0 and 2 equal. Equal indices mean
        // equal styles, but not the reverse.
        if (text_.styles.empty() || !(text_.styles.back() == style)) text_.styles.push_back(style);
        return static_cast<uint32_t>(text_.styles.size() - 1);
    }

    RichText text_;
    std::vector<TextSize> sizes_;
    std::vector<Color> colors_;
    std::vector<float> indents_;
    std::vector<int32_t> links_;
    // The depth falls again as tags close; the run count below only grows, so numbers are not
    // reused and 0 remains free for text outside nobr.
    int32_t noBreakDepth_ = 0;
    int32_t noBreakRuns_ = 0;
};

}  // namespace

RichText RichTextParser::Parse(std::string_view markup) {
    return MarkupReader().Read(markup);
}

}  // namespace engine
