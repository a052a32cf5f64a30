/*
 * Checks through the layout counter that the cache lays text out again only when the text, the
 * width or the font size changes, or after Invalidate.
 */
#include "engine/text/CachedTextLayout.h"

#include <gtest/gtest.h>

#include "engine/text/FakeGlyphMetrics.h"

namespace engine {
namespace {

TEST(CachedTextLayout, LaysOutAgainOnlyWhenTextOrParametersChange) {
    const testing::FakeGlyphMetrics metrics;
    const TextLayouter layouter(metrics, nullptr);
    CachedTextLayout cache;
    TextLayoutParams params;
    params.width = 100.0f;
    params.fontSize = 20.0f;

    // Fifteen glyphs of 10 need 150, so the text breaks after "aaa bbb", which takes 70; a third
    // word would make it 110.
    EXPECT_EQ(cache.Get(layouter, "aaa bbb ccc ddd", params).lines.size(), 2u);
    cache.Get(layouter, "aaa bbb ccc ddd", params);
    EXPECT_EQ(cache.LayoutCount(), 1);

    params.width = 200.0f;
    EXPECT_EQ(cache.Get(layouter, "aaa bbb ccc ddd", params).lines.size(), 1u);
    EXPECT_EQ(cache.LayoutCount(), 2);

    params.fontSize = 40.0f;
    EXPECT_EQ(cache.Get(layouter, "aaa bbb ccc ddd", params).lines.size(), 2u);
    EXPECT_EQ(cache.Get(layouter, "aaa", params).lines.size(), 1u);
    EXPECT_EQ(cache.LayoutCount(), 4);

    // Text and parameters stay the same here, so the fifth layout comes from Invalidate alone.
    cache.Invalidate();
    cache.Get(layouter, "aaa", params);
    EXPECT_EQ(cache.LayoutCount(), 5);
}

}  // namespace
}  // namespace engine
