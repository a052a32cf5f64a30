#pragma once
// The item spin effects that trade neighbours for items, count neighbours towards a reward, act
// after a number of spins or change items by chance. A new class of this family is one class
// file pair plus one line in RegisterExchangeStackEffects.

class EffectRegistry;

void RegisterExchangeStackEffects(EffectRegistry& registry);
