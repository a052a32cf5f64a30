#pragma once
// The item spin effects that add items to the run and those that consume their neighbours.
// A new class of this family is one class file pair plus one line in RegisterAddRemoveEffects.

class EffectRegistry;

void RegisterAddRemoveEffects(EffectRegistry& registry);
