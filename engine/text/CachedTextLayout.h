#pragma once
// The layout of one label, kept between frames. A label is drawn every frame but its text rarely
// changes, so the parse is redone only when the text changes and the layout only when the text,
// the layout parameters (width, size, alignment...) or the layouter (another font weight) do.

#include <string>
#include <string_view>

#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayouter.h"

namespace engine {

class CachedTextLayout {
public:
    // revision: a number the owner of the fonts and sprites bumps when they change (sprites
    // added to the set), so that every cached layout notices.
    const TextLayout& Get(const TextLayouter& layouter, std::string_view markup,
                          const TextLayoutParams& params, int revision = 0);

    // For when what the layouter measures with changed (another font, sprites added to the set).
    void Invalidate() { layoutValid_ = false; }

    // How often Get had to lay out; lets tests and the profiler see that the cache holds.
    int LayoutCount() const { return layoutCount_; }

private:
    std::string markup_;
    RichText parsed_;
    bool parsedValid_ = false;
    TextLayoutParams params_;
    const TextLayouter* layouter_ = nullptr;
    int revision_ = 0;
    TextLayout layout_;
    bool layoutValid_ = false;
    int layoutCount_ = 0;
};

}  // namespace engine
