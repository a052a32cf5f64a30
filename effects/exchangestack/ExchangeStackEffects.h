#pragma once
// The item spin effects that trade neighbours for items and those that count neighbours towards
// a reward. A new class of this family is one class file pair plus one line in
// RegisterExchangeStackEffects.

class EffectRegistry;

void RegisterExchangeStackEffects(EffectRegistry& registry);
