#pragma once
// "A game is waiting": opened by the title's start button when the saved run has spins behind
// it. Continuing loads the game scene, which reopens the run in its saved phase; a new game opens
// the job selection instead. The waiting run is not thrown away here: only a difficulty chosen
// there starts the new run (and resets the old one), so backing out of the selection keeps it.

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "presentation/PopupBase.h"

#include <functional>
#include <string>

class SelectJobPopup;
struct StageGameData;

class LoadGamePopup : public PopupBase {
public:
    explicit LoadGamePopup(std::string name = "LoadGamePopup");

    // The job and difficulty choice a new game opens.
    SelectJobPopup* SelectGameModePopup = nullptr;
    // Loads the game scene ("MainScene").
    std::function<void()> LoadMainScene;

    // Fills in what the saved run is (job, difficulty, spins) and opens.
    void Open() override;
    void GoNewGame();
    void GoLoadGame();

    // "모험가 · 이지 · 3턴 진행": the waiting run as the popup describes it.
    static std::string Summary(const StageGameData& run);

    engine::Button& ContinueButton() { return *continue_; }
    engine::Button& NewGameButton() { return *newGame_; }

private:
    engine::Label* summary_ = nullptr;
    engine::Button* continue_ = nullptr;
    engine::Button* newGame_ = nullptr;
};
