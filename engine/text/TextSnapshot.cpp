/*
 * Lays the markup out once, clears the output to the background, draws the text one margin in from
 * the top-left corner and reads that corner back into a new ARGB surface. Whatever the renderer's
 * output held before is drawn over.
 */
#include "engine/text/TextSnapshot.h"

#include <algorithm>
#include <cmath>

namespace engine {

SurfacePtr TextSnapshot::Render(Renderer& renderer, TextEngine& text, std::string_view markup,
                                const SnapshotOptions& options) {
    const TextLayout layout = text.LayoutOnce(markup, options.layout, options.weight);
    const float labelWidth = options.layout.width > 0.0f ? options.layout.width : layout.width;
    const float labelHeight = std::max(options.layout.height, layout.height);
    const Vec2i output = renderer.OutputSize();
    // A label 100.2 wide with a margin of 8 gives 101 + 16 = 117 pixels; rounding up keeps the
    // last partly covered column.
    const int width = std::min(output.x, static_cast<int>(std::ceil(labelWidth)) + 2 * options.margin);
    const int height = std::min(output.y, static_cast<int>(std::ceil(labelHeight)) + 2 * options.margin);
    if (width <= 0 || height <= 0) return nullptr;

    // A clip left from earlier drawing could cut the text.
    renderer.SetClip(std::nullopt);
    renderer.Clear(options.background);
    const auto margin = static_cast<float>(options.margin);
    TextPaint paint;
    paint.weight = options.weight;
    text.Draw(layout, TextPlacement{{margin, margin}}, paint);

    SurfacePtr picture = MakeArgbSurface(width, height);
    if (!picture) return nullptr;
    const SDL_Rect area{0, 0, width, height};
    if (SDL_RenderReadPixels(renderer.Raw(), &area, SDL_PIXELFORMAT_ARGB8888, picture->pixels,
                             picture->pitch) != 0) {
        return nullptr;
    }
    return picture;
}

}  // namespace engine
