#pragma once
// What the rules take for granted about the content, checked once by the tools instead of
// guarded everywhere in the game: every identifier has a record, every table indexed by tax
// period covers every period of every difficulty, every rarity an offer can draw has something
// to offer in every job's runs, job start content exists, and pictures can be found. And what the
// authors owe the player: every effect is described, a description links only what its effects
// name, and every item an effect names can be obtained in some run.

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/ContentError.h"
#include "catalogue/GameContent.h"
#include "rulecore/EffectRegistry.h"

struct ContentCheck {
    // Boxes of an item or treasure offer.
    static constexpr size_t OfferSize = 3;

    // `folder` is where picture files are looked up. Problems come in a stable order: items,
    // treasures, jobs, balance, offer pools.
    static std::vector<ContentError> Run(const GameContent& content, const std::filesystem::path& folder);
    // What is odd but not wrong, one line each: effect classes that no record uses.
    static std::vector<std::string> Warnings(const GameContent& content, const EffectRegistry& registry);
};
