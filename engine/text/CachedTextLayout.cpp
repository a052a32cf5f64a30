/*
 * Two-stage memo for one label: the markup is parsed again when it differs, and the result is laid
 * out again after a new parse or when another input differs.
 */
#include "engine/text/CachedTextLayout.h"

#include "engine/text/RichTextParser.h"

namespace engine {

const TextLayout& CachedTextLayout::Get(const TextLayouter& layouter, std::string_view markup,
                                        const TextLayoutParams& params, int revision) {
    if (!parsedValid_ || markup != markup_) {
        markup_.assign(markup);
        parsed_ = RichTextParser::Parse(markup_);
        parsedValid_ = true;
        layoutValid_ = false;
    }
    // A layouter changed in place keeps its address, so that goes unnoticed here without a new
    // revision or Invalidate.
    if (!layoutValid_ || !(params == params_) || &layouter != layouter_ || revision != revision_) {
        params_ = params;
        layouter_ = &layouter;
        revision_ = revision;
        layout_ = layouter.Layout(parsed_, params_);
        layoutValid_ = true;
        ++layoutCount_;
    }
    return layout_;
}

}  // namespace engine
