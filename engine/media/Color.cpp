/*
 * Measures the contrast between colours and shifts a text colour in small steps until it stands
 * out enough from its background.
 */
#include "engine/media/Color.h"

#include <cmath>

namespace engine {

double Luminance(Color c) {
    const auto channel = [](uint8_t v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double ContrastRatio(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color ReadableOn(Color text, Color background, double least) {
    // Near 0.18 black and white contrast about equally: 0.23 / 0.05 = 4.6 against 1.05 / 0.23 =
    // 4.57.
    const bool darken = Luminance(background) > 0.18;
    const uint8_t alpha = text.a;
    // The step limit ends the loop when `least` cannot be reached.
    for (int step = 0; step < 40 && ContrastRatio(text, background) < least; ++step)
        text = darken ? text.Shaded(0.93f) : Lerp(text, Color::White(), 0.1f);
    // Lerp towards opaque white raises alpha too.
    text.a = alpha;
    return text;
}

}  // namespace engine
