/*
 * Shows the item offer and turns presses into calls on offer_, which holds the items and decides
 * what a redraw may cost. Both Open versions fill offer_ first and then call Show, which copies
 * its items into the boxes. Taking, skipping and the back key all end in Out, which closes the
 * offer and then the popup. Update runs the clock that the skip button consults and keeps the
 * redraw button in step with offer_.
 */
#include "presentation/SelectItemPopup.h"

#include "catalogue/ItemManager.h"
#include "presentation/AdBadge.h"
#include "presentation/NoAdsPopup.h"
#include "presentation/UIManager.h"
#include "presentation/UiTheme.h"
#include "presentation/YesNoPopup.h"

#include <algorithm>

using engine::RectTransform;

SelectItemPopup::SelectItemPopup(StageGameManager& game, std::string name)
    : PopupBase(std::move(name)), offer_(game) {
    SetRect(RectTransform::Stretched());
    UiTheme::AddDim(*this);
    // Sized for a full offer here; Show fits it again to the number of items actually offered.
    panel_ = &UiTheme::AddPanel(
        *this, {OfferPopupBox::kPanelWidth, OfferPopupBox::PanelHeight(ItemOffer::kFullSize)});
    engine::Image& panel = *panel_;
    UiTheme::AddTitle(panel, "아이템 선택");
    for (int i = 0; i < ItemOffer::kFullSize; ++i) {
        auto& box =
            panel.AddChild<SelectItemPopupBox>("Box" + std::to_string(i), "Offer" + std::to_string(i));
        box.PlaceInPanel(static_cast<size_t>(i));
        Boxes.push_back(&box);
    }

    SpinObj = &UiTheme::AddRowButton(panel, 0, "SpinObj", UiTheme::ButtonKind::Secondary);
    // The button's own caption is emptied because the two areas below bring their own texts.
    if (engine::Label* caption = SpinObj->FindInTree<engine::Label>()) caption->SetText("");
    SpinObj->onClick.AddListener([this] { SpinBtn(); });
    // Both areas lie on the same button and share its listener; RefreshRedrawArea shows one of
    // them at a time.
    Spin_Ads_Off = &SpinObj->AddChild<engine::Node>("Spin_Ads_Off");
    Spin_Ads_Off->SetRect(RectTransform::Stretched());
    SpinText = &UiTheme::AddText(*Spin_Ads_Off, RectTransform::Stretched(18, 6, 206, 0), "", 44.0f,
                                 UiTheme::kSecondaryText, true);
    SpinText->Style().wrap = false;
    UiTheme::AddText(*Spin_Ads_Off, RectTransform::Stretched(134, 6, 26, 0), "다시 뽑기", 40.0f,
                     UiTheme::kSecondaryText, true)
        .Style()
        .wrap = false;
    Spin_Ads_On = &SpinObj->AddChild<engine::Node>("Spin_Ads_On");
    Spin_Ads_On->SetRect(RectTransform::Stretched());
    UiTheme::AddText(*Spin_Ads_On, RectTransform::Stretched(16, 6, 16, 0), "광고로 다시 뽑기", 40.0f,
                     UiTheme::kSecondaryText, true)
        .Style()
        .wrap = false;
    AddAdBadge(*Spin_Ads_On);

    skip_ = &UiTheme::AddRowButton(panel, 1, "건너뛰기", UiTheme::ButtonKind::Secondary);
    skip_->onClick.AddListener([this] { SkipBtn(); });

    // A child of the popup itself, added after the panel, so the question is drawn over the offer.
    confirm_ = &AddChild<YesNoPopup>("SkipConfirm", "건너뛰기", "아이템을 고르지 않고\n건너뛸까요?",
                                     "건너뛰기", "돌아가기");
}

void SelectItemPopup::Open() {
    offer_.Open();
    Show();
}

void SelectItemPopup::Open(std::vector<Item> Items) {
    offer_.Open(std::move(Items));
    Show();
}

void SelectItemPopup::Show() {
    // Done before the popup opens, so it does not appear with the redraw area of an earlier offer.
    RefreshRedrawArea();
    const std::vector<Item>& items = offer_.Items();
    for (size_t i = 0; i < Boxes.size(); ++i) {
        if (i < items.size()) {
            // The button captures the position, not the item, since Take passes offer_ an index
            // into its list.
            Boxes[i]->Setting(ItemManager::Instance().GetItemData(items[i]), [this, i] { Take(i); });
        } else {
            Boxes[i]->SetActive(false);
        }
    }
    // The smaller count is used, as items beyond the last box are not shown: two items in three
    // boxes fit the panel to two.
    OfferPopupBox::FitPanel(*panel_, std::min(items.size(), Boxes.size()));
    // A redraw comes through here too, so the time before an unasked skip starts again with the
    // new items.
    OpenTime = 0.0f;
    PopupBase::Open();
}

// The offer is taken before Out runs, because Out skips whatever is still open.
void SelectItemPopup::Take(size_t index) {
    offer_.Take(index);
    Out();
}

void SelectItemPopup::SpinBtn() {
    switch (offer_.SpinBtn()) {
        case ItemOffer::SpinBtnResult::Redrawn:
            // The popup is already open; Show refills the boxes with the newly drawn items.
            Show();
            break;
        case ItemOffer::SpinBtnResult::NoAds:
            if (UIManager* ui = UIManager::Instance(); ui && ui->NoAdsPopup) ui->NoAdsPopup->Open();
            break;
        // Nothing to do at once: when the reward arrives, Update picks up the changed redraw area
        // on its next frame.
        case ItemOffer::SpinBtnResult::AdRequested:
        case ItemOffer::SpinBtnResult::Nothing:
            break;
    }
}

void SelectItemPopup::SkipBtn() {
    // A press 0.2 seconds after opening asks first, and only a yes reaches Out; at 0.7 seconds Out
    // runs directly.
    if (ItemOffer::SkipNeedsConfirmation(OpenTime)) {
        confirm_->Open([this] { Out(); });
    } else {
        Out();
    }
}

void SelectItemPopup::Out() {
    // The back key or a taken item can lead here while the question is open; closing it keeps it
    // from showing again with the next offer.
    if (confirm_->IsOpen()) confirm_->Close();
    offer_.Skip();  // nothing more when the offer was taken: it is closed already
    PopupBase::Close();
}

void SelectItemPopup::Close() {
    Out();
}

void SelectItemPopup::Update(float dt) {
    OpenTime += dt;
    RefreshRedrawArea();
}

void SelectItemPopup::RefreshRedrawArea() {
    switch (offer_.GetRedrawArea()) {
        case ItemOffer::RedrawArea::Tokens:
            SpinText->SetText(ItemOffer::SpinText());
            Spin_Ads_On->SetActive(false);
            Spin_Ads_Off->SetActive(true);
            SpinObj->SetActive(true);
            break;
        case ItemOffer::RedrawArea::Advertisement:
            Spin_Ads_On->SetActive(true);
            Spin_Ads_Off->SetActive(false);
            SpinObj->SetActive(true);
            break;
        case ItemOffer::RedrawArea::Hidden:
            // The inner areas keep their state under the hidden button; both other cases set the
            // two of them anew before showing it.
            SpinObj->SetActive(false);
            break;
    }
}
