/*
 * Turns a parsed rich text into positioned glyphs, sprites and link boxes. LayoutAt resolves the
 * styles to pixels, flattens the elements into one list of atoms, has LineFiller give the atoms
 * their x and cut the list into lines, measures those lines, and lets LayoutWriter copy out what
 * is drawn with the alignment added. Atoms name their style by index and lines name their atoms by
 * index, so these lists must keep their order and length from one step to the next. Layout repeats
 * all of this for each font size it tries.
 */
#include "engine/text/TextLayouter.h"

#include "engine/text/ShrinkToFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Advances are summed in floats; a word that fits exactly must not wrap because of rounding.
constexpr float kFitTolerance = 0.01f;

// A rich-text style worked out in pixels for one trial font size. It has the same index as its
// source in RichText::styles, which is how elements and atoms find it.
struct ResolvedStyle {
    float size = 0.0f;
    float spriteSize = 0.0f;  // an inline picture's height: the size times the label's sprite scale
    FontLineMetrics metrics;
    Color color;
    float indentX = 0.0f;
    int32_t noBreakGroup = 0;
    int32_t link = -1;
};

enum class AtomKind : uint8_t { Glyph, Space, Sprite, Indent, LineBreak };

// One thing the caret steps over. Spaces that may break a line are their own kind; spaces
// inside <nobr> are ordinary glyphs.
struct Atom {
    AtomKind kind = AtomKind::Glyph;
    uint32_t style = 0;
    char32_t codepoint = 0;
    uint32_t element = 0;  // the sprite's element in the rich text
    float advance = 0.0f;
    // Left edge before alignment, set by LineFiller::Commit; it means nothing while placed is
    // false.
    float x = 0.0f;
    bool placed = false;  // spaces swallowed by a line break are not
};

// Spaces inside <nobr> are glyph atoms and so count as drawn here: they can overflow a line and
// they widen link boxes, though LayoutWriter leaves them out of the runs.
bool IsDrawn(const Atom& atom) {
    return atom.kind == AtomKind::Glyph || atom.kind == AtomKind::Sprite;
}
// An indent belongs to the word around it, so it gives no chance to break the line.
bool IsWordPart(const Atom& atom) {
    return atom.kind != AtomKind::Space && atom.kind != AtomKind::LineBreak;
}

// One line as the half-open atom range [firstAtom, endAtom). A line break atom belongs to the line
// it ends. The range may hold spaces that were never placed, so readers must check Atom::placed.
struct LineDraft {
    size_t firstAtom = 0;
    size_t endAtom = 0;
    uint32_t emptyStyle = 0;  // an empty line is as tall as this style's font
    float startX = 0.0f;
    bool startedByWrap = false;
    bool hasContent = false;
};

// Keeps one entry per style in the same order, since elements index into the result.
std::vector<ResolvedStyle> ResolveStyles(const RichText& text, const TextLayoutParams& params,
                                         const IGlyphMetrics& glyphs) {
    std::vector<ResolvedStyle> resolved;
    resolved.reserve(text.styles.size());
    for (const RichStyle& style : text.styles) {
        ResolvedStyle r;
        r.size = std::max(0.0f, style.size.Resolve(params.fontSize, params.pixelScale));
        r.spriteSize = r.size * params.spriteScale;
        r.metrics = glyphs.LineMetrics(r.size);
        r.color = style.color.value_or(params.color);
        // An indent needs a label width to be a share of; without one it stays 0. At width 300, 20
        // percent gives 60, and 150 percent is held to 300.
        if (params.width > 0.0f)
            r.indentX = std::clamp(params.width * style.indentPercent / 100.0f, 0.0f, params.width);
        r.noBreakGroup = style.noBreakGroup;
        r.link = style.link;
        resolved.push_back(r);
    }
    return resolved;
}

// Flattens the elements in reading order. Advances are taken at each style's own size, so the
// filler only has to add them up.
std::vector<Atom> MakeAtoms(const RichText& text, const std::vector<ResolvedStyle>& styles,
                            const IGlyphMetrics& glyphs, const IInlineSprites* sprites) {
    std::vector<Atom> atoms;
    atoms.reserve(text.codepoints.size() + text.elements.size());
    for (uint32_t e = 0; e < text.elements.size(); ++e) {
        const RichElement& element = text.elements[e];
        const ResolvedStyle& style = styles[element.style];
        switch (element.kind) {
            case RichElementKind::Text:
                for (uint32_t i = 0; i < element.textLength; ++i) {
                    const char32_t codepoint = text.codepoints[element.textBegin + i];
                    // Only U+0020 outside <nobr> separates words. Other blanks, such as the
                    // no-break space, become glyphs and hold their neighbours together.
                    const bool breakable = codepoint == U' ' && style.noBreakGroup == 0;
                    atoms.push_back(Atom{.kind = breakable ? AtomKind::Space : AtomKind::Glyph,
                                         .style = element.style,
                                         .codepoint = codepoint,
                                         .advance = glyphs.Advance(codepoint, style.size)});
                }
                break;
            case RichElementKind::Sprite: {
                const std::optional<float> aspect =
                    sprites ? sprites->AspectRatio(element.spriteName) : std::nullopt;
                // An unknown picture, or a ratio that is zero, negative, infinite or not a number,
                // makes no atom. The text on both sides then joins up, and no bad advance gets
                // into the caret sums.
                if (!aspect || !(*aspect > 0.0f) || !std::isfinite(*aspect)) break;
                atoms.push_back(Atom{.kind = AtomKind::Sprite,
                                     .style = element.style,
                                     .element = e,
                                     .advance = style.spriteSize * *aspect});
                break;
            }
            case RichElementKind::LineBreak:
                atoms.push_back(Atom{.kind = AtomKind::LineBreak, .style = element.style});
                break;
            case RichElementKind::Indent:
                atoms.push_back(Atom{.kind = AtomKind::Indent, .style = element.style});
                break;
        }
    }
    return atoms;
}

// Greedy line filling: gives every atom its x and cuts the atom list into lines.
class LineFiller {
public:
    // A width of 0 or less means that lines never wrap. The atoms are changed in place, and both
    // lists must outlive the filler.
    LineFiller(std::vector<Atom>& atoms, const std::vector<ResolvedStyle>& styles, float width)
        : atoms_(atoms), styles_(styles), width_(width) {}

    // Walks the atoms once. Spaces are held back as pending, because whether they take room
    // depends on where the next word lands; a word is then placed whole by PlaceWord. The lines
    // are moved out at the end, so a filler serves a single call.
    std::vector<LineDraft> Fill() {
        if (atoms_.empty()) return {};
        StartLine(0, 0.0f, atoms_[0].style, false);
        size_t i = 0;
        while (i < atoms_.size()) {
            const Atom& atom = atoms_[i];
            if (atom.kind == AtomKind::Space) {
                // An empty range means that no spaces are waiting. Anything other than a space
                // settles the range, so the pending atoms are always neighbours.
                if (pendingBegin_ == pendingEnd_) pendingBegin_ = i;
                pendingEnd_ = i + 1;
                pendingAdvance_ += atom.advance;
                ++i;
            } else if (atom.kind == AtomKind::LineBreak) {
                // Spaces before a line break stay unplaced, which keeps them out of the line's
                // measurements.
                DropPending();
                EndLine(i + 1);
                // The new line takes its indent and its height when empty from the style of the
                // break itself, as there may be no atom after it.
                StartLine(i + 1, IndentOf(i), atom.style, false);
                ++i;
            } else {
                size_t end = i;
                while (end < atoms_.size() && IsWordPart(atoms_[end])) ++end;
                PlaceWord(i, end);
                i = end;
            }
        }
        DropPending();
        // A text that ends in a line break gets a last, empty line: "A" and a break give the
        // ranges [0, 2) and [2, 2).
        EndLine(atoms_.size());
        return std::move(lines_);
    }

private:
    float IndentOf(size_t atom) const { return styles_[atoms_[atom].style].indentX; }
    int32_t GroupOf(size_t atom) const { return styles_[atoms_[atom].style].noBreakGroup; }

    void StartLine(size_t firstAtom, float startX, uint32_t emptyStyle, bool byWrap) {
        lines_.push_back(LineDraft{
            .firstAtom = firstAtom, .emptyStyle = emptyStyle, .startX = startX, .startedByWrap = byWrap});
        caret_ = startX;
    }
    void EndLine(size_t endAtom) { lines_.back().endAtom = endAtom; }
    // The dropped spaces remain in the old line's range but are not placed. The new line starts at
    // the indent of the atom it begins with.
    void WrapBefore(size_t atom) {
        DropPending();
        EndLine(atom);
        StartLine(atom, IndentOf(atom), atoms_[atom].style, true);
    }

    // Spaces where a line wraps hang off its end, and a wrapped line does not start with them.
    bool PendingIsDropped() const { return lines_.back().startedByWrap && !lines_.back().hasContent; }
    void DropPending() { pendingBegin_ = pendingEnd_ = 0, pendingAdvance_ = 0.0f; }
    // Must run before the word itself is committed, since the spaces move the caret to where the
    // word starts.
    void CommitPending() {
        if (!PendingIsDropped()) Commit(pendingBegin_, pendingEnd_);
        DropPending();
    }

    void Commit(size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            Atom& atom = atoms_[i];
            // An indent only moves the caret forward: with an indent of 60, a caret at 20 goes to
            // 60 and one at 80 stays.
            if (atom.kind == AtomKind::Indent) caret_ = std::max(caret_, IndentOf(i));
            atom.x = caret_;
            atom.placed = true;
            caret_ += atom.advance;
            if (IsDrawn(atom)) lines_.back().hasContent = true;
        }
    }

    // The first drawn atom of [begin, end) that would cross the right edge when the word starts
    // at x, or end when it fits.
    size_t FirstOverflow(float x, size_t begin, size_t end) const {
        for (size_t i = begin; i < end; ++i) {
            const Atom& atom = atoms_[i];
            // Moves x just as Commit moves the caret. If the two differed, a word could pass this
            // test and still be placed past the edge.
            if (atom.kind == AtomKind::Indent) x = std::max(x, IndentOf(i));
            if (IsDrawn(atom) && x + atom.advance > width_ + kFitTolerance) return i;
            x += atom.advance;
        }
        return end;
    }

    // Where to cut a word that is wider than a whole line: before the overflowing atom, moved
    // back to the start of its <nobr> run unless that run began the line (then it is wider
    // than a line on its own). At least one drawn atom stays, so every line makes progress.
    size_t CutPoint(size_t begin, size_t overflow) const {
        size_t firstDrawn = begin;
        while (firstDrawn < overflow && !IsDrawn(atoms_[firstDrawn])) ++firstDrawn;
        // The first drawn atom is itself too wide for the line. It is taken all the same, or the
        // same atom would be tried again on every new line without end.
        if (firstDrawn >= overflow) return overflow + 1;
        // Goes back until the cut does not split a <nobr> run. With a and b free, c, d and e in
        // one run and the overflow at e (index 4), cuts 4 and 3 fall inside the run and 2 is
        // returned: the line keeps a and b. An overflowing atom outside any run is cut at once.
        for (size_t cut = overflow; cut > firstDrawn; --cut) {
            if (GroupOf(cut) == 0 || GroupOf(cut - 1) != GroupOf(cut)) return cut;
        }
        return overflow;
    }

    // Tries the word on the current line, then on a fresh one, and cuts it only when it is too
    // wide there as well. At width 100, a word of 60 after a caret of 50 and a space of 10 would
    // end at 120, so it wraps and fits. A word of five glyphs of 30 on an empty line overflows at
    // the fourth: three stay and two go to the next line.
    void PlaceWord(size_t begin, size_t end) {
        while (begin < end) {
            const float start = caret_ + (PendingIsDropped() ? 0.0f : pendingAdvance_);
            const size_t overflow = width_ > 0.0f ? FirstOverflow(start, begin, end) : end;
            if (overflow == end) {
                CommitPending();
                Commit(begin, end);
                return;
            }
            if (lines_.back().hasContent) {
                // The fresh line has no content, so the next pass either places the word or cuts
                // it and cannot come back here.
                WrapBefore(begin);
                continue;
            }
            const size_t cut = std::min(CutPoint(begin, overflow), end);
            CommitPending();
            Commit(begin, cut);
            // What is left of the word goes through the loop again, and may be cut more than once.
            if (cut < end) WrapBefore(cut);
            begin = cut;
        }
    }

    std::vector<Atom>& atoms_;
    const std::vector<ResolvedStyle>& styles_;
    const float width_;
    std::vector<LineDraft> lines_;
    float caret_ = 0.0f;
    size_t pendingBegin_ = 0;
    size_t pendingEnd_ = 0;
    float pendingAdvance_ = 0.0f;
};

// Vertical extent of a sprite: as tall as its font size (times the sprite scale), centred on the
// font's line box.
float SpriteTopFromBaseline(const ResolvedStyle& style) {
    // Measured with y down, so a negative result lies above the baseline. With ascent 12, descent
    // 4 and a sprite of 20, the line box is centred at -4 and the sprite reaches from -14 to 6.
    return -(style.metrics.ascent - style.metrics.descent) / 2.0f - style.spriteSize / 2.0f;
}

// Ascent and descent are distances from the baseline, both positive when they reach away from it.
// Left and right are in the filler's coordinates, before alignment.
struct LineExtent {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineHeight = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
};

// Takes the largest ascent, descent and line height among the placed atoms. Placed spaces count
// for the height but not for left and right.
LineExtent MeasureLine(const LineDraft& line, const std::vector<Atom>& atoms,
                       const std::vector<ResolvedStyle>& styles) {
    LineExtent extent;
    bool anyAtom = false;
    bool anyDrawn = false;
    for (size_t i = line.firstAtom; i < line.endAtom; ++i) {
        const Atom& atom = atoms[i];
        if (!atom.placed || atom.kind == AtomKind::Indent || atom.kind == AtomKind::LineBreak) continue;
        const ResolvedStyle& style = styles[atom.style];
        float ascent = style.metrics.ascent;
        float descent = style.metrics.descent;
        if (atom.kind == AtomKind::Sprite) {
            const float top = SpriteTopFromBaseline(style);
            // A tall sprite pushes the line out both ways: in a font of ascent 12 and descent 4, a
            // sprite from -14 to 6 raises them to 14 and 6.
            ascent = std::max(ascent, -top);
            descent = std::max(descent, top + style.spriteSize);
        }
        extent.ascent = std::max(extent.ascent, ascent);
        extent.descent = std::max(extent.descent, descent);
        extent.lineHeight = std::max(extent.lineHeight, style.metrics.lineHeight);
        anyAtom = true;
        if (IsDrawn(atom)) {
            // The first drawn atom sets the extent outright; a minimum with the initial 0 would
            // lose the indent of an indented line.
            extent.left = anyDrawn ? std::min(extent.left, atom.x) : atom.x;
            extent.right = anyDrawn ? std::max(extent.right, atom.x + atom.advance) : atom.x + atom.advance;
            anyDrawn = true;
        }
    }
    if (!anyAtom) {
        const FontLineMetrics& metrics = styles[line.emptyStyle].metrics;
        extent.ascent = metrics.ascent, extent.descent = metrics.descent,
        extent.lineHeight = metrics.lineHeight;
    }
    if (!anyDrawn) extent.left = extent.right = line.startX;
    // The largest ascent and descent may come from different atoms, and together exceed every
    // font's own line height. Without this, such a line would run into the next one.
    extent.lineHeight = std::max(extent.lineHeight, extent.ascent + extent.descent);
    return extent;
}

// Content wider than the room gives a negative offset: 140 in a room of 100 starts at -20 when
// centred, past both edges alike.
float AlignOffset(float room, float used, HorizontalAlign align) {
    switch (align) {
        case HorizontalAlign::Left:
            return 0.0f;
        case HorizontalAlign::Center:
            return (room - used) / 2.0f;
        case HorizontalAlign::Right:
            return room - used;
    }
    return 0.0f;
}

float AlignOffset(float room, float used, VerticalAlign align) {
    switch (align) {
        case VerticalAlign::Top:
            return 0.0f;
        case VerticalAlign::Middle:
            return (room - used) / 2.0f;
        case VerticalAlign::Bottom:
            return room - used;
    }
    return 0.0f;
}

// These characters show nothing. Their advance is already part of the x of whatever follows, so
// leaving them out of the runs moves no other glyph.
bool IsBlank(char32_t codepoint) {
    return codepoint == U' ' || codepoint == U'\u00A0' || codepoint == U'\u3000';
}

// Appends one line at a time to the layout. Runs refer to their glyphs by position in the shared
// list, so the glyphs of a run must be added one after another.
class LayoutWriter {
public:
    LayoutWriter(const RichText& text, const std::vector<Atom>& atoms,
                 const std::vector<ResolvedStyle>& styles)
        : text_(text), atoms_(atoms), styles_(styles) {}

    void Write(const LineDraft& line, const LaidLine& laid, float offsetX, TextLayout& out) {
        // Boxes from this index on belong to the current line. Only they may grow, so a link that
        // wraps gets a new box on its next line.
        const size_t firstBox = out.linkBoxes.size();
        bool runOpen = false;
        for (size_t i = line.firstAtom; i < line.endAtom; ++i) {
            const Atom& atom = atoms_[i];
            if (!atom.placed || !IsDrawn(atom)) continue;
            const ResolvedStyle& style = styles_[atom.style];
            const float x = atom.x + offsetX;
            // Comes before the blank test below, so that a no-break space inside a link can be
            // tapped too.
            if (style.link >= 0) ExtendLinkBox(out, firstBox, style.link, x, x + atom.advance, laid);
            if (atom.kind == AtomKind::Sprite) {
                const float top = laid.baseline + SpriteTopFromBaseline(style);
                out.sprites.push_back(LaidSprite{.name = text_.elements[atom.element].spriteName,
                                                 .box = RectF{x, top, atom.advance, style.spriteSize},
                                                 .link = style.link});
                // A sprite does not end the open run: each glyph has its own x, so glyphs of the
                // same look on both sides can share one.
                continue;
            }
            if (IsBlank(atom.codepoint)) continue;
            // runOpen starts false on each line, because a run has a single baseline; it also
            // keeps back() from being called on an empty list.
            if (!runOpen || !SameRun(out.runs.back(), style)) {
                out.runs.push_back(GlyphRun{.baseline = laid.baseline,
                                            .pixelSize = style.size,
                                            .color = style.color,
                                            .link = style.link,
                                            .firstGlyph = static_cast<uint32_t>(out.glyphs.size())});
                runOpen = true;
            }
            out.glyphs.push_back(LaidGlyph{atom.codepoint, x});
            ++out.runs.back().glyphCount;
        }
    }

private:
    static bool SameRun(const GlyphRun& run, const ResolvedStyle& style) {
        return run.pixelSize == style.size && run.color == style.color && run.link == style.link;
    }

    static void ExtendLinkBox(TextLayout& out, size_t firstBox, int32_t link, float left, float right,
                              const LaidLine& line) {
        for (size_t b = firstBox; b < out.linkBoxes.size(); ++b) {
            RectF& box = out.linkBoxes[b].box;
            if (out.linkBoxes[b].link != link) continue;
            // Worked out before box.x moves, as the old right edge depends on it. A box from 10 to
            // 30 joined by a glyph from 30 to 42 becomes x 10, width 32.
            const float boxRight = std::max(box.x + box.w, right);
            box.x = std::min(box.x, left);
            box.w = boxRight - box.x;
            return;
        }
        out.linkBoxes.push_back(LinkBox{link, RectF{left, line.top, right - left, line.height}});
    }

    const RichText& text_;
    const std::vector<Atom>& atoms_;
    const std::vector<ResolvedStyle>& styles_;
};

}  // namespace

TextLayout TextLayouter::Layout(const RichText& text, const TextLayoutParams& params) const {
    // Only the font size changes between trials; the box, the spacing and the pixel scale stay as
    // asked.
    TextLayoutParams trial = params;
    return ShrinkToFit(
        params.fontSize, params.minFontSize,
        [&](float size) {
            trial.fontSize = size;
            return LayoutAt(text, trial);
        },
        [&](const TextLayout& layout) {
            return FitsBox(layout.width, layout.textHeight, params.width, params.height, params.wrap);
        });
}

TextLayout TextLayouter::LayoutAt(const RichText& text, const TextLayoutParams& params) const {
    const std::vector<ResolvedStyle> styles = ResolveStyles(text, params, glyphs_);
    std::vector<Atom> atoms = MakeAtoms(text, styles, glyphs_, sprites_);
    // Passing 0 turns wrapping off in the filler alone; indents and alignment still use the
    // label's width.
    const float wrapWidth = params.wrap ? params.width : 0.0f;
    const std::vector<LineDraft> drafts = LineFiller(atoms, styles, wrapWidth).Fill();

    TextLayout layout;
    layout.fontSize = params.fontSize;
    layout.links = text.links;
    std::vector<LineExtent> extents;
    extents.reserve(drafts.size());
    float widest = 0.0f;
    // A pass of its own, because the vertical offset needs the total height, and the room may need
    // the widest line, before any line can be positioned.
    for (const LineDraft& draft : drafts) {
        extents.push_back(MeasureLine(draft, atoms, styles));
        // Scales the height but not the ascent, so extra spacing falls below the text of each
        // line. A negative spacing counts as 0.
        extents.back().lineHeight *= std::max(0.0f, params.lineSpacing);
        layout.height += extents.back().lineHeight;
        widest = std::max(widest, extents.back().right);
    }

    const float room = params.width > 0.0f ? params.width : widest;
    const float offsetY =
        params.height > 0.0f ? AlignOffset(params.height, layout.height, params.vertical) : 0.0f;
    LayoutWriter writer(text, atoms, styles);
    float top = offsetY;
    for (size_t l = 0; l < drafts.size(); ++l) {
        const LineExtent& extent = extents[l];
        // The right edge is measured from 0, so an indent counts as used room. In a room of 200, a
        // line drawn from 40 to 120 and centred moves by 40, to 80 through 160.
        const float offsetX = AlignOffset(room, extent.right, params.horizontal);
        const LaidLine laid{.top = top,
                            .height = extent.lineHeight,
                            .baseline = top + extent.ascent,
                            .left = extent.left + offsetX,
                            .right = extent.right + offsetX};
        writer.Write(drafts[l], laid, offsetX, layout);
        layout.lines.push_back(laid);
        layout.width = std::max(layout.width, laid.right);
        top += extent.lineHeight;
    }
    layout.textHeight = layout.height;
    // Takes back what the spacing added to the last line: a line of 20 at spacing 1.5 is 30 high,
    // and 30 * (1 - 1 / 1.5) = 10 comes off. Spacing of 1 or less adds nothing to remove.
    if (!layout.lines.empty() && params.lineSpacing > 1.0f)
        layout.textHeight -= layout.lines.back().height * (1.0f - 1.0f / params.lineSpacing);
    return layout;
}

}  // namespace engine
