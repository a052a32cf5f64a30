#pragma once
// Builds the game from its launch options: the engine (window or offscreen), the synthesised
// sounds and the scenes, with "IntroScene" requested for the first frame.

#include "app/CommandLine.h"
#include "engine/ui/Application.h"
#include "online/EventLog.h"

#include <memory>

engine::MediaConfig MediaConfigFor(const LaunchOptions& options);
// `contentFolder` holds the tutorial's pages (tutorial.json) and the title's demonstration
// (intro_animation.json).
void RegisterGameScenes(engine::SceneManager& scenes, const std::string& contentFolder);
// Loads and installs the content folder of `options` and gives the labels its inline pictures;
// false (the problems printed) when the content cannot be used: the game then stays on the title.
bool LoadGameContent(engine::Application& app, const LaunchOptions& options);
// Throws engine::FontMissingError (and std::runtime_error when no window can be opened).
std::unique_ptr<engine::Application> CreateGame(const LaunchOptions& options);
// The analytics events' file in the data directory of `settings` (its batches also sent to the
// "server-url" when one is set); null when there is no data directory.
std::unique_ptr<EventLog> OpenEventLog(const engine::Settings& settings);
// main()'s work: runs the frames (playing --input), saves the screenshot; returns the process
// exit code (2 when the --input file cannot be used, before any window opens).
int RunGame(const LaunchOptions& options);
