#pragma once
// Tells the player that no advertisement can be shown right now (a reward they asked for has to
// wait). One button closes it.

#include "engine/ui/Button.h"
#include "presentation/PopupBase.h"

#include <string>

class NoAdsPopup : public PopupBase {
public:
    explicit NoAdsPopup(std::string name);

    engine::Button& OkButton() { return *ok_; }

private:
    engine::Button* ok_ = nullptr;
};
