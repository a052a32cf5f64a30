#pragma once
// The flags of `reeldebt`.

#include "engine/core/Settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LaunchOptions {
    bool offscreen = false;  // --offscreen: draw into memory, no display needed
    int frames = 0;          // --frames N: stop after N frames (0 = run until quit)
    std::string screenshot;  // --screenshot FILE.png: save the last frame (needs --frames)
    int width = 540;         // --window WxH
    int height = 960;
    std::optional<uint32_t> seed;  // --seed S: seeds the game's random sources (a reproducible run)
    std::string content;           // --content DIR: the authored content folder
    bool autoplay = false;         // --autoplay: the game plays by itself (attract mode)
    std::string input;             // --input FILE.json: timed input events played into the game
    bool help = false;             // --help
    engine::Settings settings;     // any other --key=value (font-regular=..., data-dir=...)
};

struct ParsedCommandLine {
    LaunchOptions options;
    std::string error;  // empty when the flags were understood
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args);
std::string Usage();
