#pragma once
// A rich text drawn on its own, exactly as a label of the same width and size shows it, and read
// back as a picture: for the author tool (render-text) and for the golden image tests.

#include <string_view>

#include "engine/media/Color.h"
#include "engine/media/Renderer.h"
#include "engine/text/TextEngine.h"

namespace engine {

struct SnapshotOptions {
    TextLayoutParams layout;
    FontWeight weight = FontWeight::Regular;
    Color background = Color::White();
    int margin = 8;  // pixels around the label rect
};

class TextSnapshot {
public:
    // The picture is the label rect (its width, or the text's own width when none is given; the
    // text's height) plus the margin, cut to what fits the renderer's output. Null when SDL
    // cannot read the pixels back.
    static SurfacePtr Render(Renderer& renderer, TextEngine& text, std::string_view markup,
                             const SnapshotOptions& options);
};

}  // namespace engine
