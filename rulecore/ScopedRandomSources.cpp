/*
 * Swaps the calling thread's installed random sources and restores them on destruction. Each
 * constructor saves the current pointers before installing its own, so nested scopes must end in
 * reverse order, on the thread that opened them. The factories build both sources and hand over
 * their ownership.
 */
#include "rulecore/ScopedRandomSources.h"

#include <utility>

#include "rulecore/RandomSources.h"
#include "rulecore/ScriptedRandom.h"
#include "rulecore/SeededRandom.h"

ScopedRandomSources::ScopedRandomSources(RandomSource& engine, RandomSource& shuffle)
    : previousEngine_(RandomSources::installedEngine), previousShuffle_(RandomSources::installedShuffle) {
    RandomSources::Install(&engine, &shuffle);
}

ScopedRandomSources::ScopedRandomSources(std::unique_ptr<RandomSource> engine,
                                         std::unique_ptr<RandomSource> shuffle)
    : ownedEngine_(std::move(engine)),
      ownedShuffle_(std::move(shuffle)),
      previousEngine_(RandomSources::installedEngine),
      previousShuffle_(RandomSources::installedShuffle) {
    RandomSources::Install(ownedEngine_.get(), ownedShuffle_.get());
}

ScopedRandomSources::~ScopedRandomSources() {
    // Runs before the owned sources are freed, so no installed pointer dangles; a saved null
    // brings back the thread's own generators.
    RandomSources::Install(previousEngine_, previousShuffle_);
}

ScopedRandomSources ScopedRandomSources::Seeded(uint32_t seed) {
    // The class can't be copied or moved, so this must stay a direct return, which builds the
    // scope in the caller's object.
    return ScopedRandomSources(std::make_unique<SeededRandom>(seed),
                               std::make_unique<SeededRandom>(RandomSources::ShuffleSeed(seed)));
}

ScopedRandomSources ScopedRandomSources::Scripted(std::vector<float> engineValues,
                                                  std::vector<float> shuffleValues, uint32_t fallbackSeed) {
    return ScopedRandomSources(
        std::make_unique<ScriptedRandom>(std::move(engineValues), fallbackSeed),
        std::make_unique<ScriptedRandom>(std::move(shuffleValues), RandomSources::ShuffleSeed(fallbackSeed)));
}
