#pragma once
// SIGTERM and SIGINT (a desktop's logout, a terminal's Ctrl-C) end the game the way a finished
// frame count or a closed window does: the loop ends after its frame, the profile is written and
// the scene saves the run as it unloads. A signal is never held for a question to the player,
// since nobody may be there to answer it.
//
// The handler only raises a flag (all a signal handler may safely do); the game's frame loop
// reads it once per frame.

#include <csignal>

class StopSignals {
public:
    // Installs the handlers for the life of this object; the previous ones come back after it.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // A stop signal arrived while the handlers were installed.
    static bool Received();

private:
    struct sigaction previousTerm_ {};
    struct sigaction previousInt_ {};
};
