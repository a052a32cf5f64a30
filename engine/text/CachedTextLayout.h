#pragma once
// The layout of one label, kept between frames. A label is drawn every frame but its text rarely
// changes, so the parse is redone only when the text changes and the layout only when the text
// or the layout parameters (width, size, alignment...) do.

#include <string>
#include <string_view>

#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayouter.h"

namespace engine {

class CachedTextLayout {
public:
    const TextLayout& Get(const TextLayouter& layouter, std::string_view markup,
                          const TextLayoutParams& params);

    // For when what the layouter measures with changed (another font, sprites added to the set).
    void Invalidate() { layoutValid_ = false; }

    // How often Get had to lay out; lets tests and the profiler see that the cache holds.
    int LayoutCount() const { return layoutCount_; }

private:
    std::string markup_;
    RichText parsed_;
    bool parsedValid_ = false;
    TextLayoutParams params_;
    TextLayout layout_;
    bool layoutValid_ = false;
    int layoutCount_ = 0;
};

}  // namespace engine
