#pragma once
// The timing shared by the frame-cycling widgets: which frame shows, when the next one is due,
// and what happens after the last (start again, or stay on it).

#include <cstddef>

class FrameCycle {
public:
    void Restart() {
        index_ = 0;
        timer_ = 0.0f;
    }
    // Adds the frame time; true when the shown frame changed. More than `frameSeconds` must pass
    // before the next frame shows.
    bool Advance(float seconds, float frameSeconds, std::size_t count, bool loop) {
        timer_ += seconds;
        if (timer_ <= frameSeconds || count == 0) return false;
        timer_ = 0.0f;
        if (index_ + 1 < count) {
            ++index_;
            return true;
        }
        if (!loop) return false;
        index_ = 0;
        return true;
    }
    std::size_t Index() const { return index_; }

private:
    std::size_t index_ = 0;
    float timer_ = 0.0f;
};
