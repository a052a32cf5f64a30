#include "engine/text/CachedTextLayout.h"

#include "engine/text/RichTextParser.h"

namespace engine {

const TextLayout& CachedTextLayout::Get(const TextLayouter& layouter, std::string_view markup,
                                        const TextLayoutParams& params) {
    if (!parsedValid_ || markup != markup_) {
        markup_.assign(markup);
        parsed_ = RichTextParser::Parse(markup_);
        parsedValid_ = true;
        layoutValid_ = false;
    }
    if (!layoutValid_ || !(params == params_)) {
        params_ = params;
        layout_ = layouter.Layout(parsed_, params_);
        layoutValid_ = true;
        ++layoutCount_;
    }
    return layout_;
}

}  // namespace engine
