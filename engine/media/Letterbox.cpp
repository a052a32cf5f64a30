#include "engine/media/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox FitLetterbox(Vec2i output, Vec2 canvas) {
    if (output.x <= 0 || output.y <= 0 || canvas.x <= 0 || canvas.y <= 0) return {};
    const float scale = std::min(output.x / canvas.x, output.y / canvas.y);
    // Whole pixels, so the canvas edge and the bars never share a blended column.
    const float w = std::round(canvas.x * scale);
    const float h = std::round(canvas.y * scale);
    const float x = std::floor((output.x - w) * 0.5f);
    const float y = std::floor((output.y - h) * 0.5f);
    return {RectF{x, y, w, h}, scale};
}

}  // namespace engine
