#include "rulecore/RandomSources.h"

#include <chrono>
#include <memory>

#include "rulecore/SeededRandom.h"

namespace {

uint32_t ClockSeed() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(static_cast<uint64_t>(ticks) >> 32);
}

struct OwnSources {
    explicit OwnSources(uint32_t seed) : engine(seed), shuffle(RandomSources::ShuffleSeed(seed)) {}
    SeededRandom engine;
    SeededRandom shuffle;
};

// Built on first use, so no static initialisation order can bite a caller in another file. One
// pair per thread, like the run they drive (StageGameManager::AccessGameData).
std::unique_ptr<OwnSources>& Own() {
    thread_local std::unique_ptr<OwnSources> sources = std::make_unique<OwnSources>(ClockSeed());
    return sources;
}

}  // namespace

thread_local RandomSource* RandomSources::installedEngine = nullptr;
thread_local RandomSource* RandomSources::installedShuffle = nullptr;

RandomSource& RandomSources::Engine() {
    return installedEngine ? *installedEngine : Own()->engine;
}

RandomSource& RandomSources::Shuffle() {
    return installedShuffle ? *installedShuffle : Own()->shuffle;
}

void RandomSources::Seed(uint32_t seed) {
    Own() = std::make_unique<OwnSources>(seed);
}

uint32_t RandomSources::LastSeed() {
    return Own()->engine.Seed();
}

uint32_t RandomSources::ShuffleSeed(uint32_t engineSeed) {
    // Any fixed odd constant gives a different stream; the golden-ratio one is customary.
    return engineSeed ^ 0x9E3779B9u;
}

void RandomSources::Install(RandomSource* engine, RandomSource* shuffle) {
    installedEngine = engine;
    installedShuffle = shuffle;
}
