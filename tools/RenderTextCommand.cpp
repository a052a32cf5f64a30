/*
 * Draws one rich text offscreen and writes it as a PNG. ReadRequest turns the command line into a
 * RenderRequest or reports a usage error. RunRenderText then fills the sprite set from the
 * content, optionally expands the text, and opens an offscreen media session whose canvas is sized
 * from the request. The text is laid out once for its measurements and rendered separately for the
 * picture. Content that does not load only costs the item pictures, whereas a failing media
 * session or file write ends the command with a problem code.
 */
#include "tools/RenderTextCommand.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "catalogue/ContentLoader.h"
#include "effects/GameEffects.h"
#include "engine/media/Media.h"
#include "engine/media/SpriteSet.h"
#include "engine/text/TextEngine.h"
#include "engine/text/TextSnapshot.h"
#include "presentation/InlineSprites.h"
#include "run/DescriptionBuilder.h"
#include "tools/LabOptions.h"

namespace {

constexpr std::string_view kHelp =
    "usage: reeldebt-lab render-text \"<rich text>\" [--width W] [--size S] [--out FILE.png] [--expand]\n"
    "                                [--content DIR]\n"
    "Draws the text offscreen exactly as a label of that width and font size shows it (tags,\n"
    "line breaking, inline sprites of the catalogue's items and treasures) and writes a PNG.\n"
    "A two-character \\n in the text is a line break, so texts can be typed in a shell.\n\n"
    "  --width W      label width in pixels; 0 draws every line at its full length (default 360)\n"
    "  --size S       label font size in pixels (default 24)\n"
    "  --out FILE     the picture to write (default render-text.png)\n"
    "  --expand       pass the text through the description builder first ([Item_Slime] ...)\n"
    "  --content DIR  the content folder with the pictures (default: $REELDEBT_CONTENT, else the\n"
    "                 shipped content)\n";

// The canvas the text is drawn on; a text taller than this is cut (and said so).
constexpr int kCanvasHeight = 4096;
// Blank pixels on each side of the text. It counts twice in the canvas width and in the test for
// cut text.
constexpr int kMargin = 8;

// Accepts a number only when it makes up the whole word: "24px" stops at the p, so end is not the
// end of the text and the result is nullopt. The isfinite test is needed because from_chars also
// reads "inf" and "nan". Both 0 and 8192 are accepted.
std::optional<float> ParsePixels(const std::string& text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0f ||
        value > 8192.0f) {
        return std::nullopt;
    }
    return value;
}

// Turns a backslash followed by n into one line break, so the four characters a\nb become three. A
// lone backslash at the end is kept, because the length test stops the look-ahead there. Other
// backslash pairs pass through unchanged.
std::string UnescapeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The member values are the defaults that the help text promises; ReadRequest overwrites only
// those whose option was given.
struct RenderRequest {
    std::string text;
    float width = 360.0f;
    float size = 24.0f;
    std::string out = "render-text.png";
    bool expand = false;
    std::filesystem::path content;
};

// Reads the command line; nullopt after reporting a usage error.
std::optional<RenderRequest> ReadRequest(LabArgs args, std::ostream& err) {
    // The text is taken by position, so a first word that starts with two dashes is taken for an
    // option and refused.
    if (args.empty() || args[0].starts_with("--")) {
        err << "reeldebt-lab render-text: the text to draw comes first (see --help)\n";
        return std::nullopt;
    }
    RenderRequest request;
    request.text = UnescapeLineBreaks(args[0]);
    // The options start after the text, so the text can neither be claimed as an option nor
    // reported as a leftover word.
    LabOptions options(args.subspan(1));
    const std::optional<std::string> width = options.Value("--width");
    const std::optional<std::string> size = options.Value("--size");
    if (std::optional<std::string> out = options.Value("--out")) request.out = *out;
    request.expand = options.Flag("--expand");
    request.content = options.ContentFolder();
    if (!options.ReportLeftovers("render-text", err)) return std::nullopt;
    if (width) {
        const std::optional<float> pixels = ParsePixels(*width);
        if (!pixels) {
            err << "reeldebt-lab render-text: --width needs a number of pixels from 0 to 8192\n";
            return std::nullopt;
        }
        request.width = *pixels;
    }
    if (size) {
        const std::optional<float> pixels = ParsePixels(*size);
        // ParsePixels allows 0 to 8192, which suits a width, where 0 means unbroken lines. A font
        // size is narrowed further here: 0.5 parses but is refused.
        if (!pixels || *pixels < 1.0f || *pixels > 512.0f) {
            err << "reeldebt-lab render-text: --size needs a number of pixels from 1 to 512\n";
            return std::nullopt;
        }
        request.size = *pixels;
    }
    return request;
}

int RunRenderText(LabArgs args, std::ostream& out, std::ostream& err) {
    // Help is answered before ReadRequest, which would refuse --help as a missing text and would
    // take -h for the text to draw.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << kHelp;
        return lab_exit::Ok;
    }
    const std::optional<RenderRequest> request = ReadRequest(args, err);
    if (!request) return lab_exit::Usage;

    // The pictures come from the catalogue; without it the text still draws, minus its sprites.
    engine::SpriteSet sprites;
    const ContentLoadResult loaded = ContentLoader::Load(request->content, GameEffects());
    if (loaded.Ok()) {
        FillInlineSprites(sprites, *loaded.content);
    } else {
        err << "reeldebt-lab render-text: the content in " << request->content.string()
            << " does not load (run reeldebt-lab check); drawing without item pictures\n";
        // FillInlineSprites was not reached, so the gold picture is registered by hand; its source
        // is a constant and needs no catalogue.
        sprites.Add("Gold", std::string(GoldSpriteSource));
    }
    std::string markup = request->text;
    if (request->expand) markup = CombineDescription(markup, true);

    engine::MediaConfig config;
    config.offscreen = true;
    config.audio = false;
    config.contentRoot = request->content.string();
    // A label width of 360 gives 360 + 2 * 8 = 376 pixels, and 360.5 is rounded up first and gives
    // 377. Width 0 sets no limit to go by, so a fixed 4096 is used.
    const int canvasWidth =
        request->width > 0.0f ? static_cast<int>(std::ceil(request->width)) + 2 * kMargin : 4096;
    config.windowSize = {canvasWidth, kCanvasHeight};
    try {
        // Declared before the text engine and the picture, so it is destroyed after them; the
        // engine works with its renderer, fonts and sprites.
        engine::Media media(config);
        engine::TextEngine text(media.GetRenderer(), media.Fonts(), media.Sprites(), sprites);
        engine::SnapshotOptions options;
        options.layout.width = request->width;
        options.layout.fontSize = request->size;
        options.layout.color = engine::Color::Black();
        options.margin = kMargin;
        // The picture tells only its size in pixels. This separate layout of the same markup and
        // options supplies the line, sprite and link counts and the full extent of the text.
        const engine::TextLayout layout = text.LayoutOnce(markup, options.layout);
        engine::SurfacePtr picture = engine::TextSnapshot::Render(media.GetRenderer(), text, markup, options);
        if (!picture || !engine::SavePng(*picture, request->out.c_str())) {
            err << "reeldebt-lab render-text: cannot write " << request->out << ": " << SDL_GetError()
                << "\n";
            return lab_exit::Problems;
        }
        // Only a warning: the picture is already written and the exit code stays Ok. A layout 4080
        // high just fits, since 4080 + 16 = 4096, while 4081 is reported as cut.
        if (layout.height + 2 * kMargin > kCanvasHeight || layout.width + 2 * kMargin > canvasWidth) {
            err << "reeldebt-lab render-text: the text is larger than the canvas and was cut\n";
        }
        out << "wrote " << request->out << " (" << picture->w << "x" << picture->h << " pixels, "
            << layout.lines.size() << (layout.lines.size() == 1 ? " line" : " lines") << ", "
            << layout.sprites.size() << " sprites, " << layout.links.size() << " links)\n";
    } catch (const std::exception& failure) {
        err << "reeldebt-lab render-text: " << failure.what() << "\n";
        return lab_exit::Problems;
    }
    return lab_exit::Ok;
}

}  // namespace

LabCommand RenderTextCommand() {
    return {"render-text", "draw a rich text as a label shows it, into a PNG", kHelp, RunRenderText};
}
