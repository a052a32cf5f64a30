#pragma once
// The item offer after a spin: three boxes (two while a treasure shrinks the offer), the redraw
// button area and the skip button. The rules are ItemOffer's; this popup shows them.
//
// Redraw area (read every frame, so an advertisement's late reward shows at once): tokens held
// -> Spin_Ads_Off with the token count; none, but enough spins since the last advertisement
// token -> Spin_Ads_On; otherwise hidden.
//
// Skip: from CheckOpenTime (0.5 s) after opening it closes at once; earlier it asks first, since
// so quick a press is more likely a stray tap than a choice.
//
// The back key closes the offer like a skip (without asking): the offer stays saved.

#include "economy/ItemOffer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "presentation/PopupBase.h"
#include "presentation/SelectItemPopupBox.h"

#include <string_view>
#include <vector>

class StageGameManager;
class YesNoPopup;

class SelectItemPopup : public PopupBase {
public:
    static constexpr std::string_view SpinImageStr = ItemOffer::SpinImageStr;
    static constexpr float CheckOpenTime = ItemOffer::CheckOpenTime;

    explicit SelectItemPopup(StageGameManager& game, std::string name = "SelectItemPopup");

    std::vector<SelectItemPopupBox*> Boxes;
    engine::Button* SpinObj = nullptr;
    engine::Node* Spin_Ads_On = nullptr;
    engine::Node* Spin_Ads_Off = nullptr;
    engine::Label* SpinText = nullptr;
    float OpenTime = 0.0f;

    // A fresh draw (the tax draw on a tax turn).
    void Open() override;
    // Exactly these items (a resumed run's saved offer).
    void Open(std::vector<Item> Items);
    void SpinBtn();
    void SkipBtn();
    void Out();
    void Close() override;

    engine::Button& SkipButton() { return *skip_; }
    YesNoPopup& SkipConfirm() { return *confirm_; }
    const ItemOffer& Offer() const { return offer_; }

protected:
    void Update(float dt) override;

private:
    void Show();
    void Take(size_t index);
    void RefreshRedrawArea();

    ItemOffer offer_;
    engine::Image* panel_ = nullptr;
    engine::Button* skip_ = nullptr;
    YesNoPopup* confirm_ = nullptr;
};
