#pragma once
// The composition root of the effect classes: the one place that knows every effects folder.
// The game, the tools and the tests' fixtures all load content with GameEffects(), so a class
// that is registered here is known everywhere and a class that is not is known nowhere.
//
// A new family of effects is a folder under effects/ with its own Register... function, and one
// line in GameEffects.cpp.

class EffectRegistry;

// Every effect class of the game, registered on first use.
const EffectRegistry& GameEffects();

// Adds every effect class of the game to `registry` (a test that wants the game's classes beside
// its own).
void RegisterGameEffects(EffectRegistry& registry);
