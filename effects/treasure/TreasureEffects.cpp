#include "effects/treasure/TreasureEffects.h"

#include "rulecore/EffectRegistry.h"

// No treasure kind has its class yet: content naming one is reported as an unknown class, and
// every hook in TreasureRules.cpp answers as a run without such treasures would.
void RegisterTreasureEffects(EffectRegistry& /*registry*/) {}
