/*
 * Turns a text into textures and draws them as quads. LayOut looks for a font size whose broken
 * lines fit the box, Build makes a positioned run for each stretch of letters or emoji, and Draw
 * rebuilds those runs only when its key changes, then draws them as shadow, outline and fill. Runs
 * are placed in layout pixels with y down from the top of the box; DrawRuns turns them into the
 * node's y-up units and then into screen positions.
 */
#include "engine/ui/PlainTextPainter.h"

#include "engine/media/Utf8.h"
#include "engine/text/ShrinkToFit.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int PixelSize(float fontSize, float layoutScale) {
    // At least 1, so a tiny scale never asks for a font of size zero.
    return std::max(1, int(std::lround(fontSize * layoutScale)));
}

int RunWidth(FontLibrary& fonts, Font& font, std::string_view text, int pixelSize) {
    int width = 0;
    // Adds up the same advances Build uses to place the runs, so measured and drawn widths agree.
    for (const TextRun& run : SplitEmojiRuns(text))
        width += run.emoji ? fonts.EmojiAdvance(run.text, pixelSize) : font.Advance(run.text);
    return width;
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Greedy breaking of one paragraph (no '\n' inside).
void BreakParagraph(FontLibrary& fonts, Font& font, std::string_view paragraph, int pixelSize, int maxWidth,
                    std::vector<std::string>& lines) {
    std::string line;
    const auto fits = [&](std::string_view s) {
        // Spaces at the end don't count, so they never push a word to the next line. A width of
        // zero or less turns wrapping off.
        return maxWidth <= 0 || RunWidth(fonts, font, TrimEnd(s), pixelSize) <= maxWidth;
    };
    size_t pos = 0;
    while (pos < paragraph.size()) {
        // A word with the spaces that follow it.
        size_t end = paragraph.find(' ', pos);
        end = end == std::string_view::npos ? paragraph.size() : paragraph.find_first_not_of(' ', end);
        // Only spaces follow up to the end of the paragraph, so they go with this word.
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(pos, end - pos);
        pos = end;
        if (fits(line + std::string(word))) {
            line += word;
            continue;
        }
        // The word starts a new line. With letters and spaces 10 wide and a width of 50, "abc
        // defg" needs 80, so "abc" is stored and "defg" begins the next line.
        if (!line.empty()) {
            lines.emplace_back(TrimEnd(line));
            line.clear();
            if (fits(word)) {
                line = word;
                continue;
            }
        }
        // Wider than the box on its own: break between letters (Korean breaks anywhere).
        for (size_t at = 0; at < word.size();) {
            size_t next = at;
            // Moves `next` past one code point, so a letter of several bytes is never cut apart.
            DecodeUtf8(word, next);
            const std::string_view letter = word.substr(at, next - at);
            // An empty line takes its letter whatever the width, so a box narrower than one letter
            // still gets one per line and none is lost.
            if (!line.empty() && !fits(line + std::string(letter))) {
                lines.emplace_back(TrimEnd(line));
                line.clear();
            }
            line += letter;
            at = next;
        }
    }
    // Added even when empty, so a blank paragraph keeps its line and the result has at least one.
    lines.emplace_back(TrimEnd(line));
}

}  // namespace

PlainTextPainter::Lines PlainTextPainter::LayOut(FontLibrary& fonts, std::string_view text,
                                                 const TextStyle& style, Vec2i boxPixels, float layoutScale) {
    const auto layoutAt = [&](float pixels) {
        Lines laid;
        laid.pixelSize = std::max(1, int(std::lround(pixels)));
        Font& font = fonts.Get(style.weight, laid.pixelSize);
        laid.lines = BreakLines(fonts, text, style.weight, laid.pixelSize, style.wrap ? boxPixels.x : 0);
        for (const std::string& line : laid.lines)
            laid.widest = std::max(laid.widest, RunWidth(fonts, font, line, laid.pixelSize));
        laid.lineHeight = int(std::lround(font.LineSkip() * style.lineSpacing));
        // The last line counts with the font's height, not the line step: three lines with a step
        // of 20 and a height of 18 take 58.
        laid.height = laid.lineHeight * int(laid.lines.size() - 1) + font.Height();
        return laid;
    };
    // The start size and the minimum are both scaled to layout pixels, the unit layoutAt works in.
    return ShrinkToFit(float(PixelSize(style.fontSize, layoutScale)), style.minFontSize * layoutScale,
                       layoutAt, [&](const Lines& laid) {
                           return FitsBox(float(laid.widest), float(laid.height), float(boxPixels.x),
                                          float(boxPixels.y), style.wrap);
                       });
}

std::vector<std::string> PlainTextPainter::BreakLines(FontLibrary& fonts, std::string_view text,
                                                      FontWeight weight, int pixelSize, int maxWidth) {
    Font& font = fonts.Get(weight, pixelSize);
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t newline = text.find('\n', start);
        // Without a further newline the length wraps to a huge number, which substr cuts to the
        // rest of the text. A text ending in a newline gets an empty last line.
        BreakParagraph(fonts, font, text.substr(start, newline - start), pixelSize, maxWidth, lines);
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

Vec2 PlainTextPainter::Measure(FontLibrary& fonts, std::string_view text, const TextStyle& style, float width,
                               float layoutScale) {
    // Rounded down so that lines never use a part of a pixel the width doesn't have.
    const Lines laid = LayOut(fonts, text, style, {int(std::floor(width * layoutScale)), 0}, layoutScale);
    return {laid.widest / layoutScale, laid.height / layoutScale};
}

void PlainTextPainter::Build(DrawContext& dc, const Key& key, const TextStyle& style) {
    runs_.clear();
    const Lines laid = LayOut(dc.fonts, key.text, style, key.boxPixels, key.layoutScale);
    const int pixelSize = laid.pixelSize;
    Font& font = dc.fonts.Get(key.weight, pixelSize);
    Font* outlineFont =
        key.outlinePixels > 0 ? &dc.fonts.Get(key.weight, pixelSize, key.outlinePixels) : nullptr;
    const EmojiMetrics emoji = dc.fonts.EmojiAt(pixelSize);
    const std::vector<std::string>& lines = laid.lines;
    const int lineHeight = laid.lineHeight;
    const int blockHeight = laid.height;
    int y = 0;
    // Negative when the block is taller than the box, so it sticks out equally at both ends: a box
    // of 40 and a block of 60 give -10.
    if (key.verticalAlign == TextVerticalAlign::Middle) y = (key.boxPixels.y - blockHeight) / 2;
    if (key.verticalAlign == TextVerticalAlign::Bottom) y = key.boxPixels.y - blockHeight;
    for (const std::string& line : lines) {
        const int width = RunWidth(dc.fonts, font, line, pixelSize);
        int x = 0;
        if (key.align == TextAlign::Center) x = (key.boxPixels.x - width) / 2;
        if (key.align == TextAlign::Right) x = key.boxPixels.x - width;
        for (const TextRun& run : SplitEmojiRuns(line)) {
            Run placed;
            placed.emoji = run.emoji;
            if (run.emoji) {
                SurfacePtr pixels = dc.fonts.RenderEmoji(run.text, pixelSize);
                if (pixels) placed.fill = dc.renderer.CreateTexture(*pixels, TextureFilter::Linear);
                // Puts the emoji on the baseline of the letters: with a font ascent of 20 and an
                // emoji ascent of 16 it moves down by 4.
                placed.offset = {float(x), float(y + font.Ascent() - emoji.ascent)};
                x += dc.fonts.EmojiAdvance(run.text, pixelSize);
            } else {
                if (SurfacePtr pixels = font.Render(run.text))
                    placed.fill = dc.renderer.CreateTexture(*pixels, TextureFilter::Linear);
                if (outlineFont)
                    if (SurfacePtr pixels = outlineFont->Render(run.text))
                        placed.outline = dc.renderer.CreateTexture(*pixels, TextureFilter::Linear);
                placed.outlinePixels = key.outlinePixels;
                placed.offset = {float(x), float(y)};
                x += font.Advance(run.text);
            }
            // A run without a picture is dropped, but x has already advanced, so the runs after it
            // keep their places.
            if (placed.fill) runs_.push_back(std::move(placed));
        }
        y += lineHeight;
    }
}

void PlainTextPainter::Draw(DrawContext& dc, std::string_view text, const TextStyle& style,
                            const TextBox& box) {
    // Holds whatever changes the glyphs or their places, so a style field that LayOut or Build
    // starts to read must be added here. Colours and the shadow are left out because they are
    // applied at draw time, which lets a label fade without new textures. A positive outline width
    // gives at least one pixel.
    const Key key{
        std::string(text),
        style.fontSize,
        style.minFontSize,
        style.weight,
        style.align,
        style.verticalAlign,
        style.wrap,
        style.lineSpacing,
        style.outlineWidth > 0 ? std::max(1, int(std::lround(style.outlineWidth * box.layoutScale))) : 0,
        {int(std::lround(box.local.w * box.layoutScale)), int(std::lround(box.local.h * box.layoutScale))},
        box.layoutScale};
    // The flag forces the first build, when key_ holds nothing that was ever laid out.
    if (!built_ || !(key == key_)) {
        key_ = key;
        Build(dc, key_, style);
        built_ = true;
    }
    // Emoji keep their own colours and take only the alpha of the text.
    const Color emojiTint = Color::White().WithAlpha(style.color.a / 255.0f);
    // The shadow is the outlined shape when there is an outline; emoji cast a silhouette.
    if (style.shadowColor.a > 0 && (style.shadowOffset.x != 0 || style.shadowOffset.y != 0)) {
        // The style's offset has y up while runs have y down, hence the sign: (2, -3) at a scale
        // of 2 shifts by (4, 6), right and down.
        const Vec2 shift{style.shadowOffset.x * box.layoutScale, -style.shadowOffset.y * box.layoutScale};
        DrawRuns(dc, box, shift, style.shadowColor, style.shadowColor, style.outlineWidth > 0);
    }
    // Emoji have no outline: their tint is fully transparent in the outline pass.
    if (style.outlineWidth > 0) DrawRuns(dc, box, {0, 0}, style.outlineColor, Color{0, 0, 0, 0}, true);
    DrawRuns(dc, box, {0, 0}, style.color, emojiTint, false);
}

void PlainTextPainter::DrawRuns(DrawContext& dc, const TextBox& box, Vec2 shift, Color fill, Color emoji,
                                bool outlines) {
    const Affine2& m = box.toScreen;
    const float unit = 1.0f / box.layoutScale;  // local units per layout pixel
    const Vec2 topLeft{box.local.x, box.local.y + box.local.h};
    // Unrotated, unmirrored: move the whole block onto whole pixels so glyphs are copied 1:1.
    Vec2 snap{0, 0};
    // An upright node has a negative m.d, since local y points up and screen y down.
    if (std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d < 0) {
        const Vec2 origin = m.Apply(topLeft);
        // One shift for all runs keeps their spacing: an origin at (10.3, 20.6) moves by (-0.3,
        // 0.4).
        snap = Vec2{std::round(origin.x), std::round(origin.y)} - origin;
    }
    for (const Run& run : runs_) {
        const std::shared_ptr<Texture>& texture = outlines ? (run.emoji ? run.fill : run.outline) : run.fill;
        if (!texture) continue;
        const Color tint = run.emoji ? emoji : fill;
        if (tint.a == 0) continue;
        // The outline picture starts this much further left and up so that its letters sit under
        // the fill: a run at 12 with a 2-pixel outline starts at 10.
        const float inset = outlines && !run.emoji ? float(run.outlinePixels) : 0.0f;
        const Vec2 p = run.offset + shift - Vec2{inset, inset};
        const float w = float(texture->Width());
        const float h = float(texture->Height());
        const auto corner = [&](float px, float py) {
            // Subtracting py turns y down into the node's y up. The snap is in screen pixels, so
            // it is added after the transform.
            return m.Apply({topLeft.x + px * unit, topLeft.y - py * unit}) + snap;
        };
        dc.renderer.DrawTexture(
            *texture, texture->Bounds(),
            Quad{{corner(p.x, p.y), corner(p.x + w, p.y), corner(p.x + w, p.y + h), corner(p.x, p.y + h)}},
            tint);
    }
}

}  // namespace engine
