#pragma once
// Frames of the game's loop for a client test: the network answers in real time, so each frame
// also lets a little real time pass.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/FrameLoop.h"
#include "engine/core/VirtualClock.h"

class ClientFrames {
public:
    engine::Scheduler& Tasks() { return loop_.Tasks(); }

    // Runs frames (calling `eachFrame` in each) until `done` holds; false after ten seconds.
    bool RunUntil(const std::function<bool()>& done, const std::function<void()>& eachFrame = {}) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            loop_.Tick();
            if (eachFrame) eachFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Runs `count` frames of about a millisecond each.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            loop_.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    engine::VirtualClock clock_;
    engine::FrameLoop loop_{clock_};
};
