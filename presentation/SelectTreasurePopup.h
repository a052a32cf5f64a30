#pragma once
// The treasure offer after every paid instalment: three boxes and the skip button. The rules are
// TreasureOffer's; taking a treasure or skipping closes the popup and opens the item offer.
//
// Skip: from CheckOpenTime (0.5 s) after opening it closes at once; earlier it asks first.
// The back key closes it like a skip (without asking), so the item offer still follows.

#include "economy/TreasureOffer.h"
#include "engine/ui/Button.h"
#include "presentation/PopupBase.h"
#include "presentation/SelectTreasurePopupBox.h"

#include <vector>

class StageGameManager;
class YesNoPopup;

class SelectTreasurePopup : public PopupBase {
public:
    static constexpr float CheckOpenTime = TreasureOffer::CheckOpenTime;

    explicit SelectTreasurePopup(StageGameManager& game, std::string name = "SelectTreasurePopup");

    SelectTreasurePopupBox* Box_0 = nullptr;
    SelectTreasurePopupBox* Box_1 = nullptr;
    SelectTreasurePopupBox* Box_2 = nullptr;
    float OpenTime = 0.0f;

    // A fresh draw of three treasures the run does not own.
    void Open() override;
    // Exactly these treasures (a resumed run's saved offer).
    void Open(std::vector<Treasure> Treasures);
    void SkipBtn();
    void Out();
    void Close() override;

    engine::Button& SkipButton() { return *skip_; }
    YesNoPopup& SkipConfirm() { return *confirm_; }
    const TreasureOffer& Offer() const { return offer_; }

protected:
    void Update(float dt) override { OpenTime += dt; }

private:
    void Show();
    void Take(size_t index);

    TreasureOffer offer_;
    engine::Image* panel_ = nullptr;
    engine::Button* skip_ = nullptr;
    YesNoPopup* confirm_ = nullptr;
};
