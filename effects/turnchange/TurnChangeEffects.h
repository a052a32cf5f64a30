#pragma once
// The item spin effects that act after a number of spins or change items by chance. A new class
// of this family is one class file pair plus one line in RegisterTurnChangeEffects.

class EffectRegistry;

void RegisterTurnChangeEffects(EffectRegistry& registry);
