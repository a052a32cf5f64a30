#pragma once
// The title's controller: what the first title of a process does before anything else, and where
// the start button leads — to the choice between the waiting run and a new one when the saved run
// has spins behind it, straight to the job selection otherwise.

class LoadGamePopup;
class LoginManager;
class SelectJobPopup;

class IntroManager {
public:
    // The new-run choice (job and difficulty).
    SelectJobPopup* GameModePopup = nullptr;
    // Continue the waiting run or start a new one.
    LoadGamePopup* LoadPopup = nullptr;
    // The sign-in controller of the title (it runs the sign-in once per process).
    ::LoginManager* LoginManager = nullptr;

    // Whether FirstStart has run in this process (tests put it back to start afresh).
    static bool Initial;
    // Whether the first start found a saved profile.
    static bool LoadPlayerDataFlag;

    // Once per process, on the first title: reports the game's start, sets the save folder, loads
    // the profile and then the run, and starts the rewarded ads. Later titles skip it.
    static void FirstStart();

    // The start button: LoadPopup when the loaded run has a spin count above 0, else GameModePopup.
    void ClickGameStart();
};
