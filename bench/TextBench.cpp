// Laying out an item description as the offer box shows it: five lines, two inline item sprites
// with their links, on the real fonts. "First" is a label that has never laid this text out; "Cached" is the
// same label drawn again next frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "catalogue/ItemData.h"
#include "engine/media/Media.h"
#include "engine/text/CachedTextLayout.h"
#include "engine/text/FontGlyphMetrics.h"
#include "engine/text/InlineSpriteSet.h"
#include "engine/text/TextEngine.h"
#include "engine/text/TextLayouter.h"
#include "run/DescriptionBuilder.h"

namespace {

struct TextBenchWorld {
    TextBenchWorld() : media(Config()) {
        sprites.Add("Gold", "emoji:🪙");
        sprites.Add("2_Slime", "emoji:🟢");
        sprites.Add("4_Wood_Box", "emoji:📦");
        text = std::make_unique<engine::TextEngine>(media.GetRenderer(), media.Fonts(), media.Sprites(),
                                                    sprites);

        ItemData item;
        item.SpinGold = 3;
        item.Near_Description = "[Item_Slime] 하나당 [Gold] 1 추가";
        item.Destroy_Description = "인접한 상자를 파괴";
        item.Description = "10% 확률로 [Rare_Epic] 등급 등장";
        item.Deathrattle_Description = "[Item_Wood_Box] 하나 획득";
        InstallDescriptionBuilder();
        description = item.Sort_ItemDescription(27.5f);

        params.width = 420.0f;
        params.fontSize = 24.0f;
    }

    static engine::MediaConfig Config() {
        engine::MediaConfig config;
        config.offscreen = true;
        config.windowSize = {400, 400};
        config.audio = false;
        return config;
    }

    engine::Media media;
    engine::SpriteSet sprites;
    std::unique_ptr<engine::TextEngine> text;
    std::string description;
    engine::TextLayoutParams params;
};

TextBenchWorld& World() {
    static TextBenchWorld world;
    return world;
}

void CheckShape(benchmark::State& state, const engine::TextLayout& layout) {
    if (layout.lines.size() != 5 || layout.sprites.size() != 2 || layout.links.empty()) {
        state.SkipWithError("the description is not five lines with two sprites and links");
    }
}

// Parse and layout of a text this label has not seen; the font metrics are warm, as they are
// after the first frames of the game.
void BM_TextLayoutFirst(benchmark::State& state) {
    TextBenchWorld& world = World();
    for (auto _ : state) {
        engine::CachedTextLayout cache;
        const engine::TextLayout& layout = world.text->Layout(cache, world.description, world.params);
        benchmark::DoNotOptimize(&layout);
    }
    engine::CachedTextLayout cache;
    CheckShape(state, world.text->Layout(cache, world.description, world.params));
}
BENCHMARK(BM_TextLayoutFirst);

// The same with metrics that have never measured a glyph: every advance is asked of FreeType.
void BM_TextLayoutFirstColdMetrics(benchmark::State& state) {
    TextBenchWorld& world = World();
    const engine::InlineSpriteSet sprites(world.sprites, world.media.Sprites());
    for (auto _ : state) {
        const engine::FontGlyphMetrics metrics(world.media.Fonts(), engine::FontWeight::Regular);
        const engine::TextLayouter layouter(metrics, &sprites);
        engine::CachedTextLayout cache;
        const engine::TextLayout& layout = cache.Get(layouter, world.description, world.params);
        benchmark::DoNotOptimize(&layout);
    }
}
BENCHMARK(BM_TextLayoutFirstColdMetrics);

// A label drawn again without a change: the cached layout is reused.
void BM_TextLayoutCached(benchmark::State& state) {
    TextBenchWorld& world = World();
    engine::CachedTextLayout cache;
    world.text->Layout(cache, world.description, world.params);
    for (auto _ : state) {
        const engine::TextLayout& layout = world.text->Layout(cache, world.description, world.params);
        benchmark::DoNotOptimize(&layout);
    }
    if (cache.LayoutCount() != 1) state.SkipWithError("the cached layout was laid out again");
}
BENCHMARK(BM_TextLayoutCached);

// The description in a box that holds three of its five lines, allowed to shrink to half size:
// "First" is the search for the largest size that fits (a few layouts), "Cached" the next frame.
engine::TextLayoutParams ShrinkParams(const TextBenchWorld& world) {
    engine::TextLayoutParams params = world.params;
    params.height = 100.0f;
    params.minFontSize = 12.0f;
    return params;
}

void CheckShrunk(benchmark::State& state, const engine::TextLayout& layout) {
    if (layout.fontSize >= 24.0f || layout.textHeight > 100.0f)
        state.SkipWithError("the description did not shrink into its box");
}

void BM_TextLayoutShrinkToFitFirst(benchmark::State& state) {
    TextBenchWorld& world = World();
    const engine::TextLayoutParams params = ShrinkParams(world);
    for (auto _ : state) {
        engine::CachedTextLayout cache;
        const engine::TextLayout& layout = world.text->Layout(cache, world.description, params);
        benchmark::DoNotOptimize(&layout);
    }
    engine::CachedTextLayout cache;
    CheckShrunk(state, world.text->Layout(cache, world.description, params));
}
BENCHMARK(BM_TextLayoutShrinkToFitFirst);

void BM_TextLayoutShrinkToFitCached(benchmark::State& state) {
    TextBenchWorld& world = World();
    const engine::TextLayoutParams params = ShrinkParams(world);
    engine::CachedTextLayout cache;
    CheckShrunk(state, world.text->Layout(cache, world.description, params));
    for (auto _ : state) {
        const engine::TextLayout& layout = world.text->Layout(cache, world.description, params);
        benchmark::DoNotOptimize(&layout);
    }
    if (cache.LayoutCount() != 1) state.SkipWithError("the shrunk layout was laid out again");
}
BENCHMARK(BM_TextLayoutShrinkToFitCached);

// Drawing the laid-out description with the software renderer (glyph textures cached).
void BM_TextDraw(benchmark::State& state) {
    TextBenchWorld& world = World();
    engine::CachedTextLayout cache;
    const engine::TextLayout& layout = world.text->Layout(cache, world.description, world.params);
    for (auto _ : state) world.text->Draw(layout, engine::TextPlacement{{8.0f, 8.0f}});
}
BENCHMARK(BM_TextDraw);

}  // namespace
