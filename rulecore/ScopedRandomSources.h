#pragma once
// Replaces both random sources for the lifetime of the object and puts the previous ones back
// afterwards; scopes nest. Tests and the scenario runner use it to make every draw known.
//
//     ScriptedRandom engine({0.0f, 0.5f});
//     SeededRandom shuffle(7);
//     ScopedRandomSources scope(engine, shuffle);
//     auto scripted = ScopedRandomSources::Scripted({1.0f});      // owns its sources

#include <cstdint>
#include <memory>
#include <vector>

#include "rulecore/RandomSource.h"

class ScopedRandomSources {
public:
    // Borrows the sources; they must outlive the scope.
    ScopedRandomSources(RandomSource& engine, RandomSource& shuffle);
    // Owns the sources.
    ScopedRandomSources(std::unique_ptr<RandomSource> engine, std::unique_ptr<RandomSource> shuffle);
    ~ScopedRandomSources();

    ScopedRandomSources(const ScopedRandomSources&) = delete;
    ScopedRandomSources& operator=(const ScopedRandomSources&) = delete;

    // Both sources seeded generators (the shuffle one from a derived seed, as RandomSources::Seed).
    static ScopedRandomSources Seeded(uint32_t seed);
    // Both sources scripted; when a script runs out its source continues as a seeded generator
    // (fallbackSeed for the engine, the derived seed for the shuffle).
    static ScopedRandomSources Scripted(std::vector<float> engineValues,
                                        std::vector<float> shuffleValues = {}, uint32_t fallbackSeed = 0);

private:
    std::unique_ptr<RandomSource> ownedEngine_;
    std::unique_ptr<RandomSource> ownedShuffle_;
    RandomSource* previousEngine_;
    RandomSource* previousShuffle_;
};
