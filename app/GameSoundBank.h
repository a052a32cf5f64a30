#pragma once
// The game's sounds, composed here and synthesised at start-up (the game ships no audio files):
// eight coin sounds rising in pitch, named after SFX (Coin_1 ... Coin_8), and four music loops
// named after BGM (Intro, Main, GameOver, GameClear).

#include "engine/media/Audio.h"

#include <string>
#include <vector>

// Mono samples at `sampleRate` for one named sound; empty for an unknown name.
std::vector<float> ComposeGameSound(const std::string& name, int sampleRate);
// Every name ComposeGameSound knows, coin sounds first.
std::vector<std::string> GameSoundNames();
// Registers every sound with `audio` under its name; each is synthesised when first played.
void AddGameSounds(engine::Audio& audio);
