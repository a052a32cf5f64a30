#pragma once
// The heads-up display of a run, refreshed every frame from the run: the turns left until the
// next instalment ("지급 까지 N턴") and the remove-item button, which shows what RemoveTokens
// decides (the tokens held, an advertisement badge, or nothing) and forwards its press.

#include "economy/RemoveTokens.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node.h"

#include <string_view>

class PopupBase;
class StageGameManager;

class MainUI : public engine::Node {
public:
    static constexpr std::string_view RemoveImageStr = RemoveTokens::RemoveImageStr;

    // Builds nothing: the scene places the labels and the button and points these fields at them.
    MainUI(const StageGameManager& game, std::string name = "MainUI");

    engine::Label* LastText = nullptr;
    engine::Node* RemoveObj = nullptr;
    engine::Node* Remove_Ads_On = nullptr;
    engine::Node* Remove_Ads_Off = nullptr;
    engine::Label* RemoveItemText = nullptr;
    PopupBase* Removepopup = nullptr;  // the removal list of the inventory views
    PopupBase* NoAdsPopup = nullptr;

    static constexpr std::string_view kPaidOffText = "빚 청산!";

    // Shows the run on the fields above (also every frame).
    void Refresh();
    void RemoveBtn();

protected:
    void Update(float) override { Refresh(); }

private:
    const StageGameManager& game_;
};
