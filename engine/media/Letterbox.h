#pragma once
// The game is authored for one portrait canvas. On any other output size it is scaled uniformly
// to fit and centred; the bars left over stay empty.

#include "engine/media/Geometry.h"

namespace engine {

struct Letterbox {
    RectF viewport;      // where the canvas lands, in output pixels
    float scale = 1.0f;  // output pixels per canvas unit
};

Letterbox FitLetterbox(Vec2i output, Vec2 canvas);

}  // namespace engine
