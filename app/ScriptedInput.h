#pragma once
// reeldebt --input FILE.json: a list of timed input events played into the running game, for
// screen tests and for trying a state by hand (a slot held for 70 frames, a popup scrolled).
//
//     [{"frame": 30, "press": [270, 480]}, {"frame": 95, "release": [270, 480]},
//      {"frame": 100, "move": [200, 300]}, {"frame": 120, "key": "Space"},
//      {"frame": 130, "right": [270, 480]}, {"frame": 140, "wheel": -3}]
//
// Frames count like --frames: the first frame of the game is frame 1, and an event of frame N is
// handled in frame N's input step. Positions are pixels of the --window size (0,0 top left);
// a wheel turns at the pointer's last position. Keys: "Space" and "Enter" (the confirm key),
// "Escape" (the back key). Entries may come in any order; those of one frame keep theirs.

#include "engine/media/Geometry.h"
#include "engine/media/InputEvent.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Application;
}

struct ScriptedEvent {
    uint64_t frame = 1;
    engine::InputEvent event;  // position in pixels of the window size
};

struct ScriptedInput {
    std::vector<ScriptedEvent> events;  // sorted by frame
    std::string error;                  // empty when the script was understood

    // `window` is the --window size the positions must lie in.
    static ScriptedInput Parse(std::string_view json, engine::Vec2i window);
    static ScriptedInput Read(const std::string& path, engine::Vec2i window);
};

// Plays a script into `app` from its next frame on, for as long as the player lives. Events are
// handed over one frame ahead (an injected event is handled at the start of the next frame),
// scaled from the window size to the renderer's output pixels, which differ on a high-density
// display. The frames of the script are the application's own frame count.
class ScriptedInputPlayer {
public:
    ScriptedInputPlayer(engine::Application& app, ScriptedInput script, engine::Vec2i window);
    ~ScriptedInputPlayer();
    ScriptedInputPlayer(const ScriptedInputPlayer&) = delete;
    ScriptedInputPlayer& operator=(const ScriptedInputPlayer&) = delete;

    bool Done() const { return next_ >= script_.events.size(); }

private:
    // Injects the events of frame `frame` (and any of earlier frames not played yet).
    void InjectFor(uint64_t frame);

    engine::Application& app_;
    ScriptedInput script_;
    engine::Vec2i window_;
    size_t next_ = 0;
    engine::Vec2 pointer_;  // the last position played, where the wheel turns
    uint64_t callback_ = 0;
};
