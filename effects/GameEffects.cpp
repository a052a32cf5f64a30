/*
 * Builds an effect registry by handing it to one registration function per effect family, and
 * keeps one shared instance for the whole process.
 */
#include "effects/GameEffects.h"

#include "effects/addremove/AddRemoveEffects.h"
#include "effects/destroy/DestroyEffects.h"
#include "effects/exchangestack/ExchangeStackEffects.h"
#include "effects/gold/GoldEffects.h"
#include "effects/treasure/TreasureEffects.h"
#include "effects/turnchange/TurnChangeEffects.h"
#include "rulecore/EffectRegistry.h"

void RegisterGameEffects(EffectRegistry& registry) {
    // One line per effects folder.
    RegisterGoldEffects(registry);
    RegisterDestroyEffects(registry);
    RegisterAddRemoveEffects(registry);
    RegisterExchangeStackEffects(registry);
    RegisterTurnChangeEffects(registry);
    RegisterTreasureEffects(registry);
}

const EffectRegistry& GameEffects() {
    // Initialised once, on the first call, even with several threads; later calls return this same
    // object, const so that callers cannot add to it.
    static const EffectRegistry registry = [] {
        EffectRegistry all;
        RegisterGameEffects(all);
        return all;
    }();
    return registry;
}
