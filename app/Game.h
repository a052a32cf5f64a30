#pragma once
// Builds the game from its launch options: the engine (window or offscreen), the synthesised
// sounds and the scenes, with "IntroScene" requested for the first frame.

#include "app/CommandLine.h"
#include "engine/ui/Application.h"

#include <memory>

engine::MediaConfig MediaConfigFor(const LaunchOptions& options);
void RegisterGameScenes(engine::SceneManager& scenes);
// Throws engine::FontMissingError (and std::runtime_error when no window can be opened).
std::unique_ptr<engine::Application> CreateGame(const LaunchOptions& options);
// main()'s work: runs the frames, saves the screenshot; returns the process exit code.
int RunGame(const LaunchOptions& options);
