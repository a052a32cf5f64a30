/*
 * Maps class names to factories, so that content can ask for an effect by name. Add fills the map,
 * and lookups then only read it; an unknown name gives an empty result instead of an exception.
 */
#include "rulecore/EffectRegistry.h"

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
    return "effect";
}

void EffectRegistry::Add(EffectFamily family, std::string_view className, Factory factory) {
    // emplace leaves an existing entry untouched, so after the throw the first registration still
    // stands.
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
    if (found == entries.end()) return nullptr;
    // Each call runs the factory again, so two records naming the same class get separate objects
    // with separate parameters.
    return found->second.factory();
}

std::vector<std::string> EffectRegistry::ClassNames(EffectFamily family) const {
    std::vector<std::string> names;
    // The map is sorted by name, which gives the result its order.
    for (const auto& [name, entry] : entries) {
        if (entry.family == family) names.push_back(name);
    }
    return names;
}
