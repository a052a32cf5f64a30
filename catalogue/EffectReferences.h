#pragma once
// The items and treasures an authored effect names in its parameters (lists, single fields and
// the keys and values of maps), read through its field list so that a new effect class needs
// nothing here. The content check compares them with what a description links; the simulator's
// players judge with them which owned items an offered one works with.

#include <set>

#include "rulecore/Enums.h"

class EffectObject;

struct EffectReferences {
    std::set<Item> items;          // every item named, whatever for
    std::set<Item> made;           // those the effect can bring into the run
    std::set<Treasure> treasures;  // every treasure named (effects only ever give treasures)

    // Adds what `effect` names; nothing for none.
    void Add(const EffectObject* effect);
    // What a record's two effects name together; either may be null.
    static EffectReferences Of(const EffectObject* spin, const EffectObject* destroy) {
        EffectReferences named;
        named.Add(spin);
        named.Add(destroy);
        return named;
    }
};
