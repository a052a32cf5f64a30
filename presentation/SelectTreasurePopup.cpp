#include "presentation/SelectTreasurePopup.h"

#include "catalogue/TreasureManager.h"
#include "presentation/UiTheme.h"
#include "presentation/YesNoPopup.h"

using engine::RectTransform;

namespace {

constexpr float kFirstBoxTop = 120.0f;
constexpr float kBoxStep = OfferPopupBox::kSize.y + 26.0f;

}  // namespace

SelectTreasurePopup::SelectTreasurePopup(StageGameManager& game, std::string name)
    : PopupBase(std::move(name)), offer_(game) {
    SetRect(RectTransform::Stretched());
    UiTheme::AddDim(*this);
    const float height = kFirstBoxTop + TreasureOffer::kSize * kBoxStep + 190.0f;
    engine::Image& panel = UiTheme::AddPanel(*this, {1000.0f, height});
    UiTheme::AddTitle(panel, "보물 선택");
    SelectTreasurePopupBox** boxes[] = {&Box_0, &Box_1, &Box_2};
    for (int i = 0; i < TreasureOffer::kSize; ++i) {
        auto& box =
            panel.AddChild<SelectTreasurePopupBox>("Box_" + std::to_string(i), "Offer" + std::to_string(i));
        box.Rect().anchoredPosition = {0.0f, -(kFirstBoxTop + static_cast<float>(i) * kBoxStep)};
        *boxes[i] = &box;
    }
    skip_ = &UiTheme::AddRowButton(panel, -1, "건너뛰기", UiTheme::ButtonKind::Secondary);
    skip_->onClick.AddListener([this] { SkipBtn(); });
    confirm_ = &AddChild<YesNoPopup>("SkipConfirm", "건너뛰기", "보물을 고르지 않고\n건너뛸까요?", "건너뛰기",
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
    OpenTime = 0.0f;
    PopupBase::Open();
}

void SelectTreasurePopup::Take(size_t index) {
    // Hidden first: taking opens the item offer, which must come out on top.
    if (confirm_->IsOpen()) confirm_->Close();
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

void SelectTreasurePopup::Out() {
    if (confirm_->IsOpen()) confirm_->Close();
    PopupBase::Close();
    offer_.Skip();  // opens the item offer
}

void SelectTreasurePopup::Close() {
    Out();
}
