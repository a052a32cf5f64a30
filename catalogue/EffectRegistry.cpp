/*
 * Ties effect class names to their family and factory, so that effects can be created from names
 * in data. Default builds the shared registry by passing it through each subsystem's register
 * function; afterwards callers only look things up in it.
 */
#include "catalogue/EffectRegistry.h"

#include "effects/AddRemoveEffects.h"
#include "effects/ExchangeStackEffects.h"
#include "slot/DestroyEffects.h"
#include "slot/GoldEffects.h"
#include "treasures/TreasureRules.h"

#include <stdexcept>

std::string_view EffectFamilyText(EffectFamily family) {
    switch (family) {
        case EffectFamily::ItemSpin:
            return "item spin effect";
        case EffectFamily::ItemDestroy:
            return "item destroy effect";
        case EffectFamily::TreasureSpin:
            return "treasure effect";
        case EffectFamily::TreasureDestroy:
            return "treasure destroy effect";
    }
    // Reached only by a value outside the enumerators.
    return "effect";
}

const EffectRegistry& EffectRegistry::Default() {
    // Initialised once, on the first call, and const from then on.
    static const EffectRegistry registry = [] {
        EffectRegistry all;
        // One line per subsystem that defines effect classes.
        RegisterGoldEffects(all);
        RegisterDestroyEffects(all);
        RegisterAddRemoveEffects(all);
        RegisterExchangeStackEffects(all);
        RegisterTreasureEffects(all);
        return all;
    }();
    return registry;
}

void EffectRegistry::Add(EffectFamily family, std::string_view className, Factory factory) {
    // emplace leaves an existing entry untouched, so a repeated name is detected whatever its
    // family, and the throw stops it from passing unnoticed.
    const bool inserted = entries.emplace(std::string(className), Entry{family, factory}).second;
    if (!inserted) throw std::logic_error("effect class registered twice: " + std::string(className));
}

std::optional<EffectFamily> EffectRegistry::FindFamily(std::string_view className) const {
    const auto found = entries.find(className);
    if (found == entries.end()) return std::nullopt;
    return found->second.family;
}

std::shared_ptr<EffectObject> EffectRegistry::Create(std::string_view className) const {
    const auto found = entries.find(className);
    // An unknown name gives null instead of throwing, so callers must test the result.
    if (found == entries.end()) return nullptr;
    return found->second.factory();
}

std::vector<std::string> EffectRegistry::ClassNames(EffectFamily family) const {
    std::vector<std::string> names;
    // Names come in the iteration order of `entries`; a family without classes gives an empty
    // list.
    for (const auto& [name, entry] : entries) {
        if (entry.family == family) names.push_back(name);
    }
    return names;
}
