#pragma once
// Where the rules find their two random sources, as the game names them: the engine's generator
// (ranges, percent rolls, sphere points) and the shuffle generator. Both start seeded from the
// clock; Seed() makes a run reproducible and ScopedRandomSources swaps in other sources (scripts
// in tests, the scenario runner). Each thread has its own pair, like its own run state: the game
// uses its main thread only, the simulator one run per worker thread.

#include <cstdint>

#include "rulecore/RandomSource.h"

class RandomSources {
public:
    static RandomSource& Engine();
    static RandomSource& Shuffle();

    // Reseeds the process's own generators: the engine source with the seed itself, the shuffle
    // source with a seed derived from it, so one number reproduces both streams. A source that a
    // ScopedRandomSources has installed stays in place until the scope ends.
    static void Seed(uint32_t seed);

    // The seed Engine() was last seeded with (by the clock at start or by Seed()), for logs.
    static uint32_t LastSeed();

    // The shuffle source's seed that goes with an engine seed.
    static uint32_t ShuffleSeed(uint32_t engineSeed);

private:
    friend class ScopedRandomSources;
    static void Install(RandomSource* engine, RandomSource* shuffle);
    static thread_local RandomSource* installedEngine;
    static thread_local RandomSource* installedShuffle;
};
