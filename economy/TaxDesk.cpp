/*
 * Runs the tax screens as a small state machine. Each opening method fills screen_ with texts and
 * the action its main button stands for, sets step_ and raises revision_; PressBtn then acts on
 * the stored action. Greeting leads to an announcement, a due instalment is paid, put off or lost,
 * and the last payment or a loss leads to the ending. An advertisement or a treasure can put an
 * instalment off by taking one spin off the run's count.
 */
#include "economy/TaxDesk.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "catalogue/BalanceManager.h"
#include "catalogue/JobData.h"
#include "catalogue/TreasureManager.h"
#include "controller/StageGameManager.h"
#include "online/AdsManager.h"
#include "online/AnalysticManager.h"
#include "persistence/DataManager.h"
#include "rulecore/TreasureRules.h"

namespace {

const BalanceData& Balance() {
    return BalanceManager::Instance().BalanceData;
}

// The search resumes behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, since an empty pattern matches at every position and
// the loop would not end.
std::string Replace(std::string text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// "<Job><suffix>" and "<prefix><Difficulty>" for the run's job and difficulty, with the turn when
// given; a job or difficulty outside the three sends nothing.
void SendRunEvents(std::string_view jobSuffix, std::string_view difficultyPrefix, const std::string* turn) {
    const StageGameData& run = StageGameManager::AccessGameData();
    const auto send = [turn](const std::string& event) {
        if (turn) {
            AnalysticManager::AnalysticStr(event, "Turn", *turn);
        } else {
            AnalysticManager::AnalysticStr(event);
        }
    };
    // Job and difficulty are checked separately, so an unknown job does not hold back the
    // difficulty event, nor the other way round.
    if (const std::string_view job = AnalysticManager::JobPrefix(run.NowJob); !job.empty()) {
        send(std::string(job) + std::string(jobSuffix));
    }
    if (const std::string_view difficulty = AnalysticManager::DifficultySuffix(run.NowStageDifficulty);
        !difficulty.empty()) {
        send(std::string(difficultyPrefix) + std::string(difficulty));
    }
}

std::string Join(std::string_view first, std::string_view second) {
    std::string text(first);
    text += TaxDesk::LineBreak;
    text += second;
    return text;
}

}  // namespace

// alive_ is the only lasting owner of this pointer. Advertisement callbacks keep a weak reference
// to it, which stops locking once the desk is destroyed.
TaxDesk::TaxDesk(StageGameManager& game) : game_(game), alive_(std::make_shared<TaxDesk*>(this)) {}

TaxDesk::~TaxDesk() = default;

// ---- Screens -----------------------------------------------------------------------------

void TaxDesk::StoryOpen(const JobData& data) {
    screen_ = {};
    screen_.MoneyOn = true;
    screen_.GoldText = GoldLabel(StageGameManager::AccessGameData().GameMoney);
    screen_.MainText = Replace(data.Story, "@", LineBreak);
    screen_.BtnText = std::string(SpriteCoinStr) + std::to_string(StartMoney) + " 받기";
    screen_.Action = TaxAction::TakeStartMoney;
    step_ = TaxStep::Greeting;
    ++revision_;
}

// Announces the next instalment and, on some turns, hands out tokens as well. It changes the run
// each time it is called, so it must not be used merely to refresh the screen.
void TaxDesk::NextTaxOpen() {
    const StageGameData& run = StageGameManager::AccessGameData();
    const StageDifficultyData* difficulty = nullptr;
    // A difficulty without a record leaves the pointer null, and both token gifts then count as 0.
    if (const auto found = Balance().DifficultyData.find(run.NowStageDifficulty);
        found != Balance().DifficultyData.end()) {
        difficulty = &found->second;
    }
    const int32_t a = game_.GetTurn();
    const int32_t amount = game_.GetTaxGold(a);
    const auto& periods = Balance().Stage_Turn_List;
    // A turn outside the list shows 0 spins instead of reading past its end.
    const int32_t spins =
        a >= 0 && static_cast<size_t>(a) < periods.size() ? periods[static_cast<size_t>(a)] : 0;

    screen_ = {};
    screen_.LastTextShown = true;
    screen_.LastText = PaymentCounter(a, StageCount());
    screen_.MoneyOn = true;
    screen_.GoldText = GoldLabel(run.GameMoney);

    const std::string due = "<color=red>" + std::to_string(spins) +
                            "턴</color> 뒤에 <size=70%><sprite name=\"Gold\"></size> " +
                            std::to_string(amount) + " 을 기대하고 있을게요";
    // Odd turn numbers bring gifts: turns 1 and 3 do, turns 0 and 2 do not. The tokens are added
    // before the text that reports them, with no slot and no experience.
    if (a % 2 == 1) {
        const int32_t spinTokens = difficulty ? difficulty->Give_SpinItemCount : 0;
        const int32_t removeTokens = difficulty ? difficulty->Give_RemoveItemCount : 0;
        for (int32_t i = 0; i < spinTokens; ++i) game_.AddItem(Item::SpinItem, nullptr, false);
        for (int32_t i = 0; i < removeTokens; ++i) game_.AddItem(Item::RemoveItem, nullptr, false);
        const std::string gifts = "힘내시라고 <size=70%><sprite name=\"10000_SpinItem\"></size> " +
                                  std::to_string(spinTokens) +
                                  "개와 <size=70%><sprite name=\"10001_RemoveItem\"></size> " +
                                  std::to_string(removeTokens) + "개 를 챙겨드렸습니다.";
        screen_.MainText = Join(gifts, due);
    } else {
        screen_.MainText = due;
    }
    screen_.BtnText = "돈벌기";
    screen_.Action = TaxAction::Hide;
    step_ = TaxStep::Announcement;
    ++revision_;
}

// Opens the due instalment and picks its outcome in a fixed order: enough gold pays, otherwise a
// treasure may put it off, otherwise the run ends, with an advertisement for a retry if none has
// been used. FinishFlag is kept for Pay, which needs it to choose between clearing the run and
// announcing the next period.
void TaxDesk::OpenTaxPopup(bool FinishFlag) {
    StageGameData& run = StageGameManager::AccessGameData();
    finish_ = FinishFlag;
    amount_ = DueAmount(game_);
    skipTreasure_ = nullptr;
    // Exactly the due amount is enough: 100 gold pays an instalment of 100.
    const bool canPay = run.GameMoney >= amount_;

    screen_ = {};
    screen_.LastTextShown = true;
    screen_.MoneyOn = canPay;
    // Uses the spin before the current count, as GameOver does, so both screens of a lost
    // instalment show the same number.
    screen_.LastText = PaymentCounter(game_.GetTurn(run.SpinCount - 1), StageCount());
    if (canPay) {
        screen_.Action = TaxAction::Pay;
        screen_.BtnText = std::string(SpriteCoinStr) + std::to_string(amount_) + " 지불";
        screen_.MainText = TaxStr;
    } else if ((skipTreasure_ = TreasureRules::Tax_NoMoney_Skip(run))) {
        screen_.Action = TaxAction::SkipByTreasure;
        screen_.MainText = Join(TaxStr, TreasureStr);
        screen_.BtnText =
            TreasureManager::Instance().GetTreasureData(skipTreasure_->treasure).GetNameStr() + "한 번더";
    } else if (run.GameFinishAdsFlag) {
        // The flag is set when a retry advertisement pays out, so this branch leaves the
        // advertisement button off.
        screen_.Action = TaxAction::GameOver;
        screen_.MainText = TaxStr;
        screen_.BtnText = No_MoneyStr;
    } else {
        screen_.Action = TaxAction::GameOver;
        screen_.MainText = Join(TaxStr, AdsStr);
        screen_.BtnText = No_MoneyStr;
        screen_.BtnDelay = GameOverBtnDelay;
        screen_.AdsBtnShown = true;
    }
    screen_.GoldText = GoldLabel(run.GameMoney);
    run.ChangeGameState(GameState::PayTax);
    // Saved before the player answers, so the stored run is already in the PayTax phase while this
    // screen is open.
    game_.SaveRun();
    step_ = TaxStep::Due;
    ++revision_;
}

void TaxDesk::GameClear() {
    game_.Popups().PlayBGM(BGM::GameClear);
    SendRunEvents("_Clear", "Clear_", nullptr);
    DataManager::SaveClearData(game_.Tasks(), tasks_);
    // The stage count stands for both numbers of the counter, since the last instalment has just
    // been paid.
    ShowRunEnd(TaxStep::Clear, StageCount(), true, StageGameManager::AccessGameData().GameMoney, ClearStr);
}

void TaxDesk::GameOver() {
    const StageGameData& run = StageGameManager::AccessGameData();
    game_.Popups().PlayBGM(BGM::GameOver);
    const std::string turn = std::to_string(game_.GetTurn());
    SendRunEvents("_Fail", "Fail_", &turn);
    DataManager::SaveFailData(game_.Tasks(), tasks_);
    ShowRunEnd(TaxStep::Over, game_.GetTurn(run.SpinCount - 1), false, run.GameMoney, No_TaxStr);
}

// Fills the screen shared by both endings. The step passed in matters beyond display: ShowEnding
// reads it to tell a cleared run from a lost one.
void TaxDesk::ShowRunEnd(TaxStep step, int32_t paid, bool moneyOn, int32_t gold, std::string_view mainText) {
    screen_ = {};
    screen_.LastTextShown = true;
    screen_.LastText = PaymentCounter(paid, StageCount());
    screen_.MoneyOn = moneyOn;
    screen_.GoldText = GoldLabel(gold);
    screen_.MainText = std::string(mainText);
    screen_.BtnText = End_Str;
    screen_.Action = TaxAction::ShowEnding;
    step_ = step;
    ++revision_;
}

// ---- Buttons -----------------------------------------------------------------------------

void TaxDesk::PressBtn() {
    // While a treasure is being destroyed, a second press would start that sequence again and take
    // another spin off the count.
    if (busy_) return;
    switch (screen_.Action) {
        case TaxAction::None:
            break;
        case TaxAction::TakeStartMoney:
            StageGameManager::PlusGold(StartMoney);
            NextTaxOpen();
            break;
        case TaxAction::Hide:
            step_ = TaxStep::Closed;
            ++revision_;
            break;
        case TaxAction::Pay:
            Pay();
            break;
        case TaxAction::SkipByTreasure:
            game_.Tasks().Start(tasks_, SkipByTreasure(skipTreasure_));
            break;
        case TaxAction::GameOver:
            GameOver();
            break;
        case TaxAction::ShowEnding:
            ShowEnding();
            break;
    }
}

TaxAdsResult TaxDesk::PressAdsBtn() {
    // The step has to be tested as well as the button: closing the desk leaves screen_ as it was,
    // so AdsBtnShown can still be true after a retry was granted.
    if (step_ != TaxStep::Due || !screen_.AdsBtnShown || busy_) return TaxAdsResult::NotOffered;
    AnalysticManager::AnalysticStr("ShowAdRetry");
    std::weak_ptr<TaxDesk*> alive = alive_;
    AdsManager* ads = AdsManager::Instance();
    const bool shown = ads && ads->ShowRewardAds([alive] {
        // The retry belongs to this instalment: a reward that comes after the run was given up
        // (or after this screen went) grants nothing.
        const auto desk = alive.lock();
        if (!desk || (*desk)->step_ != TaxStep::Due) return;
        StageGameData& run = StageGameManager::AccessGameData();
        // Winds the run back one spin, for example from 10 to 9, as SkipByTreasure does. The gold
        // and the instalment itself stay untouched.
        --run.SpinCount;
        run.GameFinishAdsFlag = true;
        // Saved at once, or a run closed now would come back with its retry unused.
        (*desk)->game_.SaveRun();
        (*desk)->step_ = TaxStep::Closed;
        ++(*desk)->revision_;
    });
    return shown ? TaxAdsResult::Requested : TaxAdsResult::NoAds;
}

void TaxDesk::Pay() {
    StageGameData& run = StageGameManager::AccessGameData();
    AnalysticManager::AnalysticStr("Pay_Tax", "Turn", std::to_string(game_.GetTurn()));
    // Takes the amount fixed when the popup opened, so the player pays the figure written on the
    // button even if the run has changed since.
    StageGameManager::MinusGold(amount_);
    game_.ChangeTurnEvent();
    run.AddExperienceCount(ExperienceAct::Tax);
    if (finish_) {
        GameClear();
        run.AddExperienceCount(ExperienceAct::Clear);
    } else {
        if (run.AdsSpinCount >= Balance().ShowAdsSpinCount) run.AdsSpinCount = 0;
        NextTaxOpen();
    }
    // Last: the treasure offer may run on into the item offer before it returns.
    game_.Popups().OpenSelectTreasure(nullptr);
}

void TaxDesk::ShowEnding() {
    // Read before the step changes, because closing the desk below would lose the answer that
    // OpenEndStory needs.
    const bool clear = step_ == TaxStep::Clear;
    // The cleared run's screen goes; the lost run's stays behind the ending.
    if (clear) {
        step_ = TaxStep::Closed;
        ++revision_;
    }
    game_.Popups().OpenEndStory(clear);
}

// The treasure is taken by value so that the coroutine keeps it alive across its wait, whatever
// happens to skipTreasure_ meanwhile. busy_ holds off both buttons until the spin has been given
// back and the run saved.
engine::Task TaxDesk::SkipByTreasure(std::shared_ptr<StageTreasureData> treasure) {
    busy_ = true;
    ++revision_;
    co_await game_.DestroyTreasure(std::move(treasure));
    --StageGameManager::AccessGameData().SpinCount;
    // Saved at once, or a run closed now would come back with the treasure it spent.
    game_.SaveRun();
    busy_ = false;
    step_ = TaxStep::Closed;
    ++revision_;
}

// ---- Helpers -----------------------------------------------------------------------------

namespace {

// An instalment less the stacks of the tax-reducing treasures, without a lower limit.
int32_t Reduced(int32_t instalment) {
    // Subtracted in 64 bits and clamped before narrowing, so an extreme difference stops at the
    // int32_t limits instead of wrapping. In the ordinary case 500 less stacks of 120 gives 380.
    const int64_t amount = static_cast<int64_t>(instalment) -
                           TreasureRules::Remove_Tax_Stack(StageGameManager::AccessGameData());
    return static_cast<int32_t>(std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Asks for the instalment without naming a turn, whereas NextAmount names the current one; both
// take off the same treasure stacks.
int32_t TaxDesk::DueAmount(const StageGameManager& game) {
    return Reduced(game.GetTaxGold());
}

int32_t TaxDesk::NextAmount(const StageGameManager& game) {
    return Reduced(game.GetTaxGold(game.GetTurn()));
}

// Fills "{0}" with the paid number and "{1}" with the total, such as 3 and 12. The inserted digits
// cannot form a placeholder, so the second pass touches only the template's own text.
std::string TaxDesk::PaymentCounter(int32_t paid, int32_t count) {
    std::string text = Replace(std::string(LastTaxSTr), "{0}", std::to_string(paid));
    return Replace(std::move(text), "{1}", std::to_string(count));
}

std::string TaxDesk::GoldLabel(int32_t gold) {
    return std::string(SpriteCoinStr) + std::to_string(gold);
}

// Depends on the run's difficulty, so the counter's total is looked up for each screen.
int32_t TaxDesk::StageCount() const {
    return Balance().GetStageCount(StageGameManager::AccessGameData().NowStageDifficulty);
}
