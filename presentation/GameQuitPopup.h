#pragma once
// "Quit the game?" — opened by a double press of the back key and from the intro's options.

#include "engine/ui/Button.h"
#include "presentation/PopupBase.h"

#include <functional>
#include <string>

class GameQuitPopup : public PopupBase {
public:
    // `quitApplication` ends the program (the frame loop's quit on the desktop).
    GameQuitPopup(std::string name, std::function<void()> quitApplication);

    void GameQuitBtn();

    engine::Button& QuitButton() { return *quit_; }
    engine::Button& CancelButton() { return *cancel_; }

private:
    std::function<void()> quitApplication_;
    engine::Button* quit_ = nullptr;
    engine::Button* cancel_ = nullptr;
};
