#include "presentation/TaxPopup.h"

#include "presentation/AdBadge.h"
#include "presentation/NoAdsPopup.h"
#include "presentation/UIManager.h"
#include "presentation/UiTheme.h"

#include <algorithm>
#include <string>

using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr Vec2 kPanel{960.0f, 1300.0f};
// The advertisement button's row: without it the main button takes its place at the bottom and
// the panel ends that much sooner, so no empty band is left under the only button.
constexpr float kBottomMargin = 50.0f;
constexpr float kAdsRow = 146.0f;

RectTransform FromTop(float y, Vec2 size, float x = 0.0f) {
    return RectTransform::Pinned({0.5f, 1.0f}, {x, -y}, size);
}

// A picture drawn from the emoji font, for the collector and the two money states.
engine::Image& AddPicture(engine::Node& parent, const char* name, const char* sprite,
                          const RectTransform& rect) {
    engine::Image& picture = parent.AddChild<engine::Image>(name);
    picture.SetRect(rect);
    picture.SetSprite(sprite);
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    return picture;
}

}  // namespace

TaxPopup::TaxPopup(StageGameManager& game, std::string name) : PopupBase(std::move(name)), desk_(game) {
    SetRect(RectTransform::Stretched());
    UiTheme::AddDim(*this);
    engine::Image& panel = UiTheme::AddPanel(*this, kPanel);
    panel_ = &panel;
    UiTheme::AddTitle(panel, "입금 안내");

    LastText = &UiTheme::AddText(panel, FromTop(118, {420, 60}, -220), "", 40.0f, UiTheme::kSubtleText, true);
    LastText->Style().wrap = false;
    engine::Image& purse = panel.AddChild<engine::Image>("GoldBox");
    purse.SetRect(FromTop(118, {360, 76}, 250));
    purse.SetRoundedFill(38.0f);
    purse.SetColor(UiTheme::kPanelEdge);
    purse.SetRaycastTarget(false);
    GoldText = &UiTheme::AddText(purse, RectTransform::Stretched(16, 0, 16, 0), "", 46.0f,
                                 engine::Color::Hex(0xFFD86B), true);
    GoldText->Style().wrap = false;

    // The collector on the left; beside him what the player's purse looks like today.
    collector_ = &AddPicture(panel, "Collector", "emoji:🤵", FromTop(190, {250, 250}, -250));
    engine::Node& onObj = AddPicture(panel, "Money_On_Obj", "emoji:💰", FromTop(250, {190, 190}, 250));
    engine::Node& offObj = AddPicture(panel, "Money_Off_Obj", "emoji:💸", FromTop(250, {190, 190}, 250));
    DueText = &UiTheme::AddText(panel, FromTop(200, {420, 56}, 250), "", 40.0f, UiTheme::kDangerDeep, true);
    DueText->Style().wrap = false;
    Money_On_Obj = &onObj;
    Money_Off_Obj = &offObj;

    engine::Image& bubble = panel.AddChild<engine::Image>("Speech");
    bubble.SetRect(FromTop(470, {860, 440}));
    bubble.SetRoundedFill(40.0f);
    bubble.SetColor(engine::Color::Hex(0xFFFFFF));
    bubble.SetOutline(engine::Color::Hex(0xD9C49A), 5.0f);
    bubble.SetRaycastTarget(false);
    MainText = &UiTheme::AddText(bubble, RectTransform::Stretched(36, 24, 36, 24), "", 44.0f, UiTheme::kText);
    // A job's greeting runs to five lines; a longer one is set smaller inside the bubble.
    MainText->Style().minFontSize = 34.0f;

    // Named for what it is; its caption is the desk's.
    btn = &UiTheme::AddButton(panel,
                              RectTransform::Pinned({0.5f, 0.0f}, {0, kBottomMargin + kAdsRow}, {680, 140}),
                              "PrimaryButton", UiTheme::ButtonKind::Primary);
    BtnText = btn->FindInTree<engine::Label>();
    btn->onClick.AddListener([this] { PressBtn(); });
    AdsBtn = &UiTheme::AddButton(panel, RectTransform::Pinned({0.5f, 0.0f}, {0, kBottomMargin}, {680, 120}),
                                 "AdsButton", UiTheme::ButtonKind::Secondary);
    if (engine::Label* caption = AdsBtn->FindInTree<engine::Label>())
        caption->SetText("광고 보고 한 번 더 돌리기");
    AdsBtn->onClick.AddListener([this] { PressAdsBtn(); });
    AddAdBadge(*AdsBtn);

    // Last child: drawn over the panel on its way from the counter to the collector.
    PaidGoldText = &UiTheme::AddText(*this, RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {420, 100}), "",
                                     64.0f, palette::kGold, true);
    PaidGoldText->Style().wrap = false;
    PaidGoldText->Style().outlineWidth = 5.0f;
    PaidGoldText->Style().outlineColor = palette::kOutline;
    PaidGoldText->SetActive(false);
}

void TaxPopup::StoryOpen(const JobData& data) {
    desk_.StoryOpen(data);
    Sync();
}

void TaxPopup::OpenTaxPopup(bool FinishFlag) {
    desk_.OpenTaxPopup(FinishFlag);
    Sync();
}

void TaxPopup::NextTaxOpen() {
    desk_.NextTaxOpen();
    Sync();
}

void TaxPopup::GameClear() {
    desk_.GameClear();
    Sync();
}

void TaxPopup::GameOver() {
    desk_.GameOver();
    Sync();
}

void TaxPopup::Close() {
    // The greeting's and the announcement's buttons only move on; the other screens wait for
    // their answer.
    if (desk_.Step() == TaxStep::Greeting || desk_.Step() == TaxStep::Announcement) PressBtn();
}

void TaxPopup::PressBtn() {
    const TaxAction action = desk_.Screen().Action;
    const int32_t amount = desk_.Amount();
    desk_.PressBtn();
    if (RefreshGold && (action == TaxAction::TakeStartMoney || action == TaxAction::Pay)) RefreshGold();
    Sync();
    if (action == TaxAction::Pay) {
        StartPaidFlight(amount);
        RaiseOverOffers();
    }
}

void TaxPopup::RaiseOverOffers() {
    // Paying opened the treasure offer over this popup; the announcement (and its gift) is read
    // first, and closing it uncovers the offer. The clear screen stays where the rules put it.
    if (!IsOpen() || desk_.Step() != TaxStep::Announcement) return;
    UIManager* ui = UIManager::Instance();
    if (ui && !ui->OpenPopups.empty() && ui->OpenPopups.back() == this) return;
    if (ui) ui->ClosePopup(*this);
    PopupBase::Open();
}

void TaxPopup::StartPaidFlight(int32_t amount) {
    if (!IsOpen() || !collector_) return;
    flightFrom_ = CounterWorldPosition ? CounterWorldPosition() : GoldText->WorldPosition();
    PaidGoldText->SetText(std::string(SpriteCoinStr) + std::to_string(amount));
    PaidGoldText->SetSiblingIndex(-1);
    PaidGoldText->SetActive(true);
    flight_ = 0.0f;
    StepPaidFlight(0.0f);
}

void TaxPopup::StepPaidFlight(float dt) {
    if (flight_ < 0.0f) return;
    flight_ = std::min(1.0f, flight_ + dt / kPaidFlightSeconds);
    // Eased in and out: it leaves the counter briskly and settles at the collector.
    const float t = flight_ * flight_ * (3.0f - 2.0f * flight_);
    PaidGoldText->SetWorldPosition(engine::Lerp(flightFrom_, collector_->WorldPosition(), t));
    PaidGoldText->SetColor(palette::kGold.WithAlpha(flight_ < 0.8f ? 1.0f : (1.0f - flight_) / 0.2f));
    if (flight_ >= 1.0f) {
        flight_ = -1.0f;
        PaidGoldText->SetActive(false);
    }
}

void TaxPopup::PressAdsBtn() {
    if (desk_.PressAdsBtn() == TaxAdsResult::NoAds) {
        if (UIManager* ui = UIManager::Instance(); ui && ui->NoAdsPopup) ui->NoAdsPopup->Open();
    }
    Sync();
}

void TaxPopup::Update(float dt) {
    if (desk_.Revision() != shownRevision_) Sync();
    StepPaidFlight(dt);
    if (btnWait_ > 0.0f) {
        btnWait_ -= dt;
        if (btnWait_ <= 0.0f) btn->SetActive(true);
    }
}

void TaxPopup::FitPanel(bool adsRow) {
    // Everything above the buttons is pinned to the panel's top edge; the panel stays centred.
    UiTheme::SetPanelSize(*panel_, {kPanel.x, adsRow ? kPanel.y : kPanel.y - kAdsRow});
    btn->Rect().anchoredPosition.y = adsRow ? kBottomMargin + kAdsRow : kBottomMargin;
}

void TaxPopup::Sync() {
    if (desk_.Revision() == shownRevision_) return;
    shownRevision_ = desk_.Revision();
    if (!desk_.IsOpen()) {
        PopupBase::Close();
        return;
    }
    const TaxScreen& screen = desk_.Screen();
    GoldText->SetText(screen.GoldText);
    MainText->SetText(screen.MainText);
    BtnText->SetText(screen.BtnText);
    LastText->SetText(screen.LastText);
    LastText->SetActive(screen.LastTextShown);
    Money_On_Obj->SetActive(screen.MoneyOn);
    Money_Off_Obj->SetActive(!screen.MoneyOn);
    AdsBtn->SetActive(screen.AdsBtnShown);
    FitPanel(screen.AdsBtnShown);
    const bool due = desk_.Step() == TaxStep::Due;
    DueText->SetActive(due);
    if (due)
        DueText->SetText(std::string(kDueStr) + std::string(SpriteCoinStr) + std::to_string(desk_.Amount()));
    // Ending the run cannot be undone: that button wears the warning colour.
    const bool final = screen.Action == TaxAction::GameOver;
    btn->SetColor(final ? UiTheme::kDanger : UiTheme::kPrimary);
    BtnText->SetColor(final ? UiTheme::kDangerText : UiTheme::kPrimaryText);
    btnWait_ = screen.BtnDelay;
    btn->SetActive(btnWait_ <= 0.0f);
    // A skip treasure being destroyed: the answer is given, the buttons wait for the effect.
    btn->SetInteractable(!desk_.Busy());
    if (!IsOpen()) PopupBase::Open();
}
