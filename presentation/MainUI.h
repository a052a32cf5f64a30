#pragma once
// The heads-up display of a run, refreshed every frame from the run: the turns left until the
// next instalment ("지급 까지 N턴") and the remove-item button. The button shows the removal
// tokens when the run has some; without tokens it shows an advertisement badge once enough
// spins have passed since the last removal-token advertisement, and is hidden otherwise.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node.h"

#include <functional>
#include <string_view>

class PopupBase;
class StageGameManager;

class MainUI : public engine::Node {
public:
    static constexpr std::string_view RemoveImageStr = "<size=70%><sprite name=\"10001_RemoveItem\"></size> ";

    // Builds nothing: the scene places the labels and the button and points these fields at them.
    MainUI(const StageGameManager& game, std::string name = "MainUI");

    engine::Label* LastText = nullptr;
    engine::Node* RemoveObj = nullptr;
    engine::Node* Remove_Ads_On = nullptr;
    engine::Node* Remove_Ads_Off = nullptr;
    engine::Label* RemoveItemText = nullptr;
    PopupBase* Removepopup = nullptr;  // the removal list of the inventory views
    PopupBase* NoAdsPopup = nullptr;

    // Where the advertisement request goes: it shows a rewarded advertisement and calls the
    // reward when it was watched; false when none can be shown. Unset means none can be shown.
    std::function<bool(std::function<void()> reward)> ShowRewardedAd;

    // The display's rules, applied to the fields above (also every frame).
    void Refresh();
    void RemoveBtn();

protected:
    void Update(float) override { Refresh(); }

private:
    const StageGameManager& game_;
};
