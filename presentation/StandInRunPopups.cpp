/*
 * Carries a run from one spin to the next with two popups: an item offer, and a one-button message
 * that is refilled for each use. Opening a popup mostly just fills it in; the consequences run in
 * the button's listener, which moves gold, advances the turn and opens what comes next. A paid
 * instalment leads to the item offer, or to the closing message if it was the last, while an
 * unaffordable one leaves only the end of the run. Gold and game state live in the run data
 * reached through StageGameManager, and the scene, music and gold counter are reached through
 * hooks.
 */
#include "presentation/StandInRunPopups.h"

#include "catalogue/ItemData.h"
#include "catalogue/ItemManager.h"
#include "catalogue/JobData.h"
#include "engine/core/Log.h"
#include "presentation/GoldUIManager.h"
#include "presentation/UiTheme.h"
#include "run/StageGameData.h"
#include "run/StageGameManager.h"

#include <algorithm>

using engine::RectTransform;

namespace {

// Used both for the greeting's caption and for the gold it adds, so the two cannot differ.
constexpr int32_t kStartMoney = 5;

std::string Coins(int32_t gold) {
    return std::string(GoldUIManager::SpriteCoinStr) + std::to_string(gold);
}

// "@" in authored texts is a line break.
std::string Lines(std::string text) {
    std::replace(text.begin(), text.end(), '@', '\n');
    return text;
}

}  // namespace

// ---- The item offer ----------------------------------------------------------------------

StandInOfferPopup::StandInOfferPopup(StageGameManager& game) : PopupBase("SelectItemPopup"), offer_(game) {
    SetRect(RectTransform::Stretched());
    UiTheme::AddDim(*this);
    engine::Image& panel = UiTheme::AddPanel(*this, {980.0f, 820.0f});
    UiTheme::AddTitle(panel, "아이템 선택");
    UiTheme::AddText(panel, RectTransform::Pinned({0.5f, 1.0f}, {0, -150}, {880, 60}),
                     "하나를 골라 슬롯에 더하세요", UiTheme::kSmallSize, UiTheme::kSubtleText);
    for (int i = 0; i < kCards; ++i) {
        auto& card = panel.AddChild<engine::Button>("Offer" + std::to_string(i));
        // The middle card is centred and its neighbours sit 300 to either side: i = 0, 1, 2 gives
        // x = -300, 0, 300. At a width of 270 that leaves gaps of 30.
        card.SetRect(RectTransform::Pinned({0.5f, 0.5f}, {float(i - 1) * 300.0f, 10}, {270, 360}));
        card.SetRoundedFill(36);
        card.SetColor(UiTheme::kRow);
        card.SetOutline(engine::Color::Hex(0xE2C98F), 4);
        ItemBox& box = card.AddChild<ItemBox>();
        box.Rect().anchoredPosition = {0, 30};
        // The box lies over the card, so it must let presses through to the card's button.
        box.SetRaycastTarget(false);
        auto& rarity = UiTheme::AddText(card, RectTransform::Pinned({0.5f, 0.0f}, {0, 18}, {250, 44}), "",
                                        UiTheme::kSmallSize - 4, UiTheme::kSubtleText, true);
        // The index is captured by value, since the loop variable is gone by the time a card is
        // pressed.
        card.onClick.AddListener([this, i] { Take(size_t(i)); });
        cards_.push_back(&card);
        boxes_.push_back(&box);
        rarities_.push_back(&rarity);
    }
    skip_ = &UiTheme::AddRowButton(panel, -1, "건너뛰기", UiTheme::ButtonKind::Secondary);
    skip_->onClick.AddListener([this] {
        offer_.Skip();
        Close();
    });
}

// A null pointer lets the offer open without items from the caller; otherwise the saved ones are
// handed to it. Either way the cards are filled from what the offer then holds.
void StandInOfferPopup::Show(const std::vector<Item>* saved) {
    if (saved) {
        offer_.Open(*saved);
    } else {
        offer_.Open();
    }
    const std::vector<Item>& items = offer_.Items();
    for (size_t i = 0; i < cards_.size(); ++i) {
        const bool shown = i < items.size();
        // Set on every showing, in both directions: with two items the third card is hidden, and a
        // later offer of three brings it back.
        cards_[i]->SetActive(shown);
        if (!shown) continue;
        boxes_[i]->Setting(items[i]);
        boxes_[i]->SetColors(engine::Color::White(), UiTheme::kText);
        const ItemData& record = ItemManager::Instance().GetItemData(items[i]);
        const RgbColor rare = ItemData::GetRareColor(record.Rare);
        // The rarity's colour is written into the text as a rich-text tag, so it overrides the
        // label's own subtle colour.
        rarities_[i]->SetText("<color=#" + rare.Hex() + ">" + std::string(ItemData::GetRareStr(record.Rare)) +
                              "</color>");
    }
    Open();
}

// Card i was filled from item i of the offer, so the card's index can be passed on unchanged.
void StandInOfferPopup::Take(size_t index) {
    offer_.Take(index);
    Close();
}

// ---- A message ---------------------------------------------------------------------------

StandInMessagePopup::StandInMessagePopup(std::string name) : PopupBase(std::move(name)) {
    SetRect(RectTransform::Stretched());
    UiTheme::AddDim(*this);
    engine::Image& panel = UiTheme::AddPanel(*this, {900.0f, 700.0f});
    title_ = &UiTheme::AddTitle(panel, "");
    message_ = &UiTheme::AddText(panel, RectTransform::Stretched(60, 220, 60, 120), "");
    // Named for what it is; its caption changes with every message.
    button_ = &UiTheme::AddRowButton(panel, -1, "PrimaryButton", UiTheme::ButtonKind::Primary);
    button_->Rect().sizeDelta.x = 560.0f;
    buttonText_ = button_->FindInTree<engine::Label>();
}

// The same popup serves every message, so each call must replace all three texts and the action.
void StandInMessagePopup::Show(std::string title, std::string message, std::string button,
                               std::function<void()> action) {
    title_->SetText(std::move(title));
    message_->SetText(std::move(message));
    if (buttonText_) buttonText_->SetText(std::move(button));
    // Without this the actions of earlier messages would run again on the next press, for example
    // paying out the start money a second time.
    button_->onClick.RemoveAllListeners();
    button_->onClick.AddListener([this, action = std::move(action)] {
        // Closing comes before the action because the action may show this popup again with a new
        // message, which a later Close would hide.
        Close();
        if (action) action();
    });
    Open();
}

// ---- The run's popups --------------------------------------------------------------------

StandInRunPopups::StandInRunPopups(engine::Node& layer, StageGameManager& game, Hooks hooks)
    : game_(game), hooks_(std::move(hooks)) {
    offer_ = &layer.AddChild<StandInOfferPopup>(game);
    offer_->SetActive(false);
    message_ = &layer.AddChild<StandInMessagePopup>("TaxPopup");
    message_->SetActive(false);
}

void StandInRunPopups::OpenIntroScene() {
    // Each hook may be left empty; the step it stands for is then skipped.
    if (hooks_.openIntroScene) hooks_.openIntroScene();
}

void StandInRunPopups::PlayBGM(BGM music) {
    if (hooks_.playBGM) hooks_.playBGM(music);
}

void StandInRunPopups::OpenStartStory(const JobData& job) {
    // The story popup shows the job's opening pages; the greeting below carries the story line.
    engine::LogDebug("opening story of " + job.Name);
}

// The gold is added when the button is pressed, not when the greeting appears, and the counter is
// refreshed after that so it shows the new sum.
void StandInRunPopups::OpenTaxGreeting(const JobData& job) {
    message_->Show(job.Name, Lines(job.Story), Coins(kStartMoney) + " 받기", [this] {
        StageGameManager::PlusGold(kStartMoney);
        if (hooks_.refreshGold) hooks_.refreshGold();
    });
}

void StandInRunPopups::OpenTaxPopup(bool last) {
    StageGameData& run = StageGameManager::AccessGameData();
    run.ChangeGameState(GameState::PayTax);
    const int32_t amount = game_.GetTaxGold();
    // Gold equal to the instalment is enough: with 30 due, 30 can pay and 29 cannot.
    if (run.GameMoney >= amount) {
        message_->Show("입금날", "안녕하세요. 고객님 오늘 입금날이십니다.\n돈은 준비 되셨나요?",
                       Coins(amount) + " 지불", [this, amount, last] {
                           StageGameManager::MinusGold(amount);
                           // The payment, the turn change and the return to the Main state are all
                           // done before the next popup opens, so the offer or the closing message
                           // meets a settled run.
                           game_.ChangeTurnEvent();
                           StageGameManager::AccessGameData().ChangeGameState(GameState::Main);
                           if (hooks_.refreshGold) hooks_.refreshGold();
                           if (last) {
                               EndRun("빚 청산", "마지막 한 푼까지 모두 갚았습니다!");
                           } else {
                               OpenSelectItem();
                           }
                       });
    } else {
        // This message has no way back to the spins: its one button goes to EndRun.
        message_->Show("입금날", "돈을 못 갚는다니\n어떻게든 갚게 만들어 드리지", "돈이 부족한데..",
                       [this] { EndRun("파산", "이번 빚 갚기는 여기까지입니다."); });
    }
}

void StandInRunPopups::OpenSelectItem() {
    offer_->Show(nullptr);
}

void StandInRunPopups::OpenSelectItem(const std::vector<Item>& saved) {
    offer_->Show(&saved);
}

void StandInRunPopups::OpenSelectTreasure(const std::vector<Treasure>& /*saved*/) {
    // Without the treasure offer the run goes on with its item offer.
    OpenSelectItem();
}

// The run data stays as it is while the message is read. The press resets it first and then opens
// the intro scene, so that scene does not start on the finished run's data.
void StandInRunPopups::EndRun(std::string title, std::string message) {
    message_->Show(std::move(title), std::move(message), "처음으로", [this] {
        StageGameManager::AccessGameData().Reset();
        OpenIntroScene();
    });
}
