#include "presentation/TaxPopup.h"

#include "presentation/AdBadge.h"
#include "presentation/NoAdsPopup.h"
#include "presentation/UIManager.h"
#include "presentation/UiTheme.h"

using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr Vec2 kPanel{960.0f, 1300.0f};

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
    AddPicture(panel, "Collector", "emoji:🤵", FromTop(190, {250, 250}, -250));
    engine::Node& onObj = AddPicture(panel, "Money_On_Obj", "emoji:💰", FromTop(210, {210, 210}, 250));
    engine::Node& offObj = AddPicture(panel, "Money_Off_Obj", "emoji:💸", FromTop(210, {210, 210}, 250));
    Money_On_Obj = &onObj;
    Money_Off_Obj = &offObj;

    engine::Image& bubble = panel.AddChild<engine::Image>("Speech");
    bubble.SetRect(FromTop(470, {860, 440}));
    bubble.SetRoundedFill(40.0f);
    bubble.SetColor(engine::Color::Hex(0xFFFFFF));
    bubble.SetOutline(engine::Color::Hex(0xD9C49A), 5.0f);
    bubble.SetRaycastTarget(false);
    MainText = &UiTheme::AddText(bubble, RectTransform::Stretched(36, 24, 36, 24), "", 44.0f, UiTheme::kText);

    // Named for what it is; its caption is the desk's.
    btn = &UiTheme::AddButton(panel, RectTransform::Pinned({0.5f, 0.0f}, {0, 196}, {680, 140}),
                              "PrimaryButton", UiTheme::ButtonKind::Primary);
    BtnText = btn->FindInTree<engine::Label>();
    btn->onClick.AddListener([this] { PressBtn(); });
    AdsBtn = &UiTheme::AddButton(panel, RectTransform::Pinned({0.5f, 0.0f}, {0, 50}, {680, 120}), "AdsButton",
                                 UiTheme::ButtonKind::Secondary);
    if (engine::Label* caption = AdsBtn->FindInTree<engine::Label>())
        caption->SetText("광고 보고 한 번 더 돌리기");
    AdsBtn->onClick.AddListener([this] { PressAdsBtn(); });
    AddAdBadge(*AdsBtn);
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
    desk_.PressBtn();
    if (RefreshGold && (action == TaxAction::TakeStartMoney || action == TaxAction::Pay)) RefreshGold();
    Sync();
}

void TaxPopup::PressAdsBtn() {
    if (desk_.PressAdsBtn() == TaxAdsResult::NoAds) {
        if (UIManager* ui = UIManager::Instance(); ui && ui->NoAdsPopup) ui->NoAdsPopup->Open();
    }
    Sync();
}

void TaxPopup::Update(float dt) {
    if (desk_.Revision() != shownRevision_) Sync();
    if (btnWait_ > 0.0f) {
        btnWait_ -= dt;
        if (btnWait_ <= 0.0f) btn->SetActive(true);
    }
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
