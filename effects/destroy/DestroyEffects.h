#pragma once
// The item destroy effects: what an item leaves behind when an effect destroys it on the grid.
// A new class of this family is one class file pair plus one line in RegisterDestroyEffects.

class EffectRegistry;

void RegisterDestroyEffects(EffectRegistry& registry);
