#pragma once
// The treasure effect classes (Treasure_SpinEvent_*, Treasure_DestroyEvent_*). A treasure kind is
// one class file pair here plus one line in RegisterTreasureEffects; what the kind does at its
// hook is written in TreasureRules.cpp beside it.

class EffectRegistry;

void RegisterTreasureEffects(EffectRegistry& registry);
