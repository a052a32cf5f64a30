#pragma once
// The item spin effects that only produce gold or change the next offer's rarity weights.
// A new class of this family is one class file pair plus one line in RegisterGoldEffects.

class EffectRegistry;

void RegisterGoldEffects(EffectRegistry& registry);
