#pragma once
// The treasure effect classes (Treasure_SpinEvent_*, Treasure_DestroyEvent_*). A treasure kind is
// one class file pair here, holding its parameters and its hook, plus one line in
// RegisterTreasureEffects; TreasureRules.cpp beside them calls the hooks at their points of the
// game, in order.

class EffectRegistry;

void RegisterTreasureEffects(EffectRegistry& registry);
