#pragma once
// Effect classes by class name, so content can say {"class": "SpinEvent_Near_Item_Gold", ...}.
//
// Registration is explicit: a static library drops object files that nothing references, so
// self-registering static initialisers would silently lose effects. Each effects folder provides
// one function, e.g. `void RegisterGoldEffects(EffectRegistry&)`, that calls Add<Class>() for each
// of its classes; GameEffects() (effects/GameEffects.h) calls all of those functions.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "rulecore/DestroyEventBase.h"
#include "rulecore/EffectFamily.h"
#include "rulecore/EffectObject.h"
#include "rulecore/SpinEventBase.h"
#include "rulecore/TreasureDestroyEventBase.h"
#include "rulecore/TreasureSpinEventBase.h"

class EffectRegistry {
public:
    using Factory = std::shared_ptr<EffectObject> (*)();

    // Registers T under T().ClassName(); its family follows from its base class. A class name may
    // be registered once (throws std::logic_error otherwise: two classes answering to one name
    // would make content ambiguous).
    template <typename T>
    void Add() {
        Add(FamilyOf<T>(), T().ClassName(),
            [] { return std::shared_ptr<EffectObject>(std::make_shared<T>()); });
    }
    void Add(EffectFamily family, std::string_view className, Factory factory);

    std::optional<EffectFamily> FindFamily(std::string_view className) const;
    // A new effect with its defaults, or nullptr for an unknown class.
    std::shared_ptr<EffectObject> Create(std::string_view className) const;

    // Registered class names of one family, in name order.
    std::vector<std::string> ClassNames(EffectFamily family) const;

    template <typename T>
    static constexpr EffectFamily FamilyOf() {
        if constexpr (std::is_base_of_v<SpinEventBase, T>) {
            return EffectFamily::ItemSpin;
        } else if constexpr (std::is_base_of_v<DestroyEventBase, T>) {
            return EffectFamily::ItemDestroy;
        } else if constexpr (std::is_base_of_v<TreasureSpinEventBase, T>) {
            return EffectFamily::TreasureSpin;
        } else {
            static_assert(std::is_base_of_v<TreasureDestroyEventBase, T>,
                          "an effect class derives from one of the four effect bases");
            return EffectFamily::TreasureDestroy;
        }
    }

private:
    struct Entry {
        EffectFamily family;
        Factory factory;
    };
    std::map<std::string, Entry, std::less<>> entries;
};
