/*
 * Turns the argument list into LaunchOptions, or into a message saying why it can't.
 * ParseCommandLine walks the arguments once from left to right, passing numbers and sizes to
 * strict helpers that accept a text only as a whole. The first problem ends the walk, and the
 * result then holds the error beside the options set so far. Rules that join two flags are checked
 * after the walk, so the order of the flags doesn't matter.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {

// The --window error message in ParseCommandLine spells this limit out as text, so both change
// together.
constexpr int kLargestWindowSide = 8192;

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // from_chars stops at the first character that doesn't fit, so the end is compared too:
    // "12abc" reads 12 but is refused. Empty text, a leading space or plus sign, and a number too
    // large for T fail as well.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSize(std::string_view text, int& w, int& h) {
    // Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for
    // the height, which fails.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= kLargestWindowSide && h <= kLargestWindowSide;
}

}  // namespace

std::string Usage() {
    return "usage: reeldebt [--offscreen] [--frames N] [--screenshot FILE.png] [--window WxH] [--seed S]\n"
           "                [--content DIR] [--autoplay] [--input FILE.json]\n"
           "  --offscreen        draw into memory instead of a window (no display needed)\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  save the last frame as PNG (with --frames)\n"
           "  --window WxH       window or offscreen size in pixels (default 540x960)\n"
           "  --seed S           seed of the random sources (0 to 4294967295)\n"
           "  --content DIR      folder of the authored content\n"
           "  --autoplay         the game plays by itself: starts a run, spins, takes offers\n"
           "  --input FILE.json  plays timed input: [{\"frame\": 30, \"press\": [x, y]}, ...] with\n"
           "                     press, release, move, right [x, y] (pixels of --window), key\n"
           "                     (\"Space\", \"Enter\", \"Escape\") or wheel (notches)\n"
           "  --speed=N          play speed of a run: 1, 2 or 4 (for this start; the options save it)\n"
           "  --data-dir=DIR     keep the saves in DIR/Data (default ~/.local/share/reeldebt/Data)\n"
           "  --save-key=K --save-iv=V  the saves' cipher key and IV, 16 characters each\n"
           "  --KEY=VALUE        a setting, e.g. --font-regular=/path/NanumGothic.ttf\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
    ParsedCommandLine result;
    LaunchOptions& o = result.options;
    const auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        // A flag that takes the next argument as its value must be listed here as well as in the
        // chain below; otherwise its value stays empty.
        const bool takesValue = flag == "--frames" || flag == "--screenshot" || flag == "--window" ||
                                flag == "--seed" || flag == "--content" || flag == "--input";
        if (takesValue && i + 1 >= args.size()) return fail(std::string(flag) + " needs a value");
        // Stepping i past the value keeps the loop from reading it as a flag.
        const std::string_view value = takesValue ? args[++i] : std::string_view();
        if (flag == "--offscreen") {
            o.offscreen = true;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--frames") {
            // Zero is refused because a frame count of 0 stands for running until quit.
            if (!ParseNumber(value, o.frames) || o.frames <= 0)
                return fail("--frames needs a positive whole number, not \"" + std::string(value) + "\"");
        } else if (flag == "--screenshot") {
            o.screenshot = value;
        } else if (flag == "--window") {
            if (!ParseSize(value, o.width, o.height))
                return fail("--window needs WIDTHxHEIGHT (1 to 8192 each), not \"" + std::string(value) +
                            "\"");
        } else if (flag == "--seed") {
            uint32_t seed = 0;
            // The unsigned 32-bit type sets the range: "-1" and "4294967296" both fail here.
            if (!ParseNumber(value, seed))
                return fail("--seed needs a whole number from 0 to 4294967295, not \"" + std::string(value) +
                            "\"");
            o.seed = seed;
        } else if (flag == "--content") {
            o.content = value;
        } else if (flag == "--input") {
            o.input = value;
        } else if (const size_t eq = flag.find('=');
                   flag.starts_with("--") && eq != std::string_view::npos && eq > 2) {
            // The first '=' ends the key, so the value may contain more of them: "--a=b=c" sets
            // "a" to "b=c". An empty key, as in "--=x", is refused by eq > 2.
            o.settings.Set(flag.substr(2, eq - 2), flag.substr(eq + 1));
        } else {
            return fail("unknown flag \"" + std::string(flag) + "\"");
        }
    }
    if (!o.screenshot.empty() && o.frames == 0)
        return fail("--screenshot needs --frames (the frame to save)");
    return result;
}
