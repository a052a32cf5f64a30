/*
 * Shows the treasures drawn by offer_ and passes the player's answer back to it. Both Open
 * overloads fill the offer first and then call Show, which reads it. Every way out hides the popup
 * before it tells the offer, because the offer's answer opens the next popup.
 */
#include "presentation/SelectTreasurePopup.h"

#include "catalogue/TreasureManager.h"
#include "presentation/UiTheme.h"
#include "presentation/YesNoPopup.h"

#include <algorithm>

using engine::RectTransform;

SelectTreasurePopup::SelectTreasurePopup(StageGameManager& game, std::string name)
    : PopupBase(std::move(name)), offer_(game) {
    SetRect(RectTransform::Stretched());
    UiTheme::AddDim(*this);
    panel_ = &UiTheme::AddPanel(
        *this, {OfferPopupBox::kPanelWidth, OfferPopupBox::PanelHeight(TreasureOffer::kSize)});
    engine::Image& panel = *panel_;
    UiTheme::AddTitle(panel, "유물 선택");
    SelectTreasurePopupBox** boxes[] = {&Box_0, &Box_1, &Box_2};
    for (int i = 0; i < TreasureOffer::kSize; ++i) {
        auto& box =
            panel.AddChild<SelectTreasurePopupBox>("Box_" + std::to_string(i), "Offer" + std::to_string(i));
        box.PlaceInPanel(static_cast<size_t>(i));
        *boxes[i] = &box;
    }
    skip_ = &UiTheme::AddRowButton(panel, -1, "건너뛰기", UiTheme::ButtonKind::Secondary);
    skip_->onClick.AddListener([this] { SkipBtn(); });
    confirm_ = &AddChild<YesNoPopup>("SkipConfirm", "건너뛰기", "유물을 고르지 않고\n건너뛸까요?", "건너뛰기",
                                     "돌아가기");
}

void SelectTreasurePopup::Open() {
    offer_.Open();
    Show();
}

void SelectTreasurePopup::Open(std::vector<Treasure> Treasures) {
    offer_.Open(std::move(Treasures));
    Show();
}

// Expects offer_ to be filled already. Box i stands for treasure i, and that index is what Take
// hands back to the offer.
void SelectTreasurePopup::Show() {
    const std::vector<Treasure>& treasures = offer_.Treasures();
    SelectTreasurePopupBox* boxes[] = {Box_0, Box_1, Box_2};
    for (size_t i = 0; i < 3; ++i) {
        // A run that owns nearly every treasure may be offered fewer than three.
        if (i < treasures.size()) {
            boxes[i]->Setting(TreasureManager::Instance().GetTreasureData(treasures[i]),
                              [this, i] { Take(i); });
        } else {
            boxes[i]->SetActive(false);
        }
    }
    // With two treasures the third box is hidden and the panel is fitted to two.
    OfferPopupBox::FitPanel(*panel_, std::min(treasures.size(), static_cast<size_t>(TreasureOffer::kSize)));
    // Update counts up from here; SkipBtn uses the time to decide whether to ask first.
    OpenTime = 0.0f;
    PopupBase::Open();
}

void SelectTreasurePopup::Take(size_t index) {
    // Hidden first: taking opens the item offer, which must come out on top.
    if (confirm_->IsOpen()) confirm_->Close();
    // The base class's Close, because this class's own Close counts as a skip and would answer the
    // offer a second time.
    PopupBase::Close();
    offer_.Take(index);
}

void SelectTreasurePopup::SkipBtn() {
    if (TreasureOffer::SkipNeedsConfirmation(OpenTime)) {
        confirm_->Open([this] { Out(); });
    } else {
        Out();
    }
}

// The common end of an unasked skip, a confirmed one and Close, so the question may or may not be
// open.
void SelectTreasurePopup::Out() {
    if (confirm_->IsOpen()) confirm_->Close();
    PopupBase::Close();
    offer_.Skip();  // opens the item offer
}

void SelectTreasurePopup::Close() {
    Out();
}
