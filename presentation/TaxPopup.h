#pragma once
// The tax popup: the greeting of a new run, the announcement of the next instalment, the
// instalment due, and the clear and game-over screens. The rules are TaxDesk's; this popup shows
// its screen and forwards the two buttons, and redraws whenever the desk changes (an
// advertisement's reward or a skip treasure's destroy effect ends a frame or more later).
//
// The main button of a due instalment the player cannot pay waits BtnDelay (1 s) before it
// appears, next to the advertisement button. Without an advertisement the no-advertisement
// notice opens and the popup stays.
//
// Additions to the screens of the rules: a due instalment shows its amount beside the player's
// gold (DueText); a payment sends the paid gold flying from the run's counter to the collector;
// and the announcement after a payment comes up over the treasure offer that the payment opens,
// so its token gift is read before the offers in which the tokens can be spent.
//
// The back key presses the greeting's button (the start money is never lost) and closes the
// announcement; a due instalment must be answered (closing it would let the next spin pass the
// tax turn), and the end of the run leads to its ending.

#include "economy/TaxDesk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/PopupBase.h"

#include <functional>
#include <string_view>

class StageGameManager;
struct JobData;

class TaxPopup : public PopupBase {
public:
    static constexpr std::string_view SpriteCoinStr = TaxDesk::SpriteCoinStr;
    static constexpr int32_t StartMoney = TaxDesk::StartMoney;

    explicit TaxPopup(StageGameManager& game, std::string name = "TaxPopup");

    engine::Label* GoldText = nullptr;
    engine::Label* MainText = nullptr;
    engine::Label* BtnText = nullptr;
    engine::Label* LastText = nullptr;
    engine::Node* Money_On_Obj = nullptr;
    engine::Node* Money_Off_Obj = nullptr;
    engine::Button* btn = nullptr;
    engine::Button* AdsBtn = nullptr;
    engine::Label* DueText = nullptr;       // "갚을 돈 <gold> N" on a due instalment
    engine::Label* PaidGoldText = nullptr;  // the paid amount on its way to the collector

    static constexpr std::string_view kDueStr = "갚을 돈 ";
    static constexpr float kPaidFlightSeconds = 0.6f;

    // Where the run's gold counter stands (world position); the paid gold starts there. Without
    // it the paid gold starts at the purse in the popup.
    std::function<engine::Vec2()> CounterWorldPosition;

    // The main gold counter shows the run's gold again (after the start money and payments).
    std::function<void()> RefreshGold;

    void StoryOpen(const JobData& data);
    void OpenTaxPopup(bool FinishFlag);
    void NextTaxOpen();
    void GameClear();
    void GameOver();
    void Close() override;

    void PressBtn();
    void PressAdsBtn();

    TaxDesk& Desk() { return desk_; }
    bool PaidGoldFlying() const { return flight_ >= 0.0f; }

protected:
    void Update(float dt) override;

private:
    void Sync();
    void StartPaidFlight(int32_t amount);
    void StepPaidFlight(float dt);
    void RaiseOverOffers();
    void FitPanel(bool adsRow);

    TaxDesk desk_;
    int32_t shownRevision_ = -1;
    float btnWait_ = 0.0f;  // seconds until a delayed main button appears
    float flight_ = -1.0f;  // progress of the paid gold's flight (0..1), below 0 when none
    engine::Vec2 flightFrom_;
    engine::Node* collector_ = nullptr;
    engine::Image* panel_ = nullptr;
};
