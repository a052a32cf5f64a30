#pragma once
// The rules of the tax popup: the greeting of a new run, the announcement of the next
// instalment (with the token gifts of odd periods), the instalment that falls due with its four
// answers, paying it, and the clear and game-over screens. The popup shows Screen() and forwards
// its two buttons; a headless run presses them by its policy.
//
// The instalment due answers, in this order:
//   1. the player can pay (GameMoney >= amount)      -> the button pays;
//   2. a Tax_NoMoney_Skip treasure is owned           -> the button spends it for one more spin;
//   3. the advertisement retry of the run was used    -> the button ends the run;
//   4. otherwise                                      -> the advertisement button offers the retry,
//                                                        the button ends the run (shown 1 s later).
// One more spin means SpinCount - 1: the next spin ends on the same due turn again.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "engine/core/TaskOwner.h"

class StageGameManager;
class StageTreasureData;
struct JobData;

// What the popup shows.
enum class TaxStep { Closed, Greeting, Announcement, Due, Clear, Over };

// What the main button does.
enum class TaxAction {
    None,
    TakeStartMoney,  // greeting: the start money, then the announcement
    Hide,            // announcement: back to the machine
    Pay,             // due: pay the instalment
    SkipByTreasure,  // due: spend the skip treasure for one more spin
    GameOver,        // due: the run is lost
    ShowEnding,      // clear or game over: the ending story
};

enum class TaxAdsResult {
    NotOffered,  // the advertisement button is not shown
    NoAds,       // no advertisement could be shown: the caller opens the notice, nothing changes
    Requested,   // an advertisement is showing; watching it to its end grants the retry
};

struct TaxScreen {
    std::string GoldText;
    std::string MainText;
    std::string BtnText;
    std::string LastText;  // the payment counter
    bool LastTextShown = false;
    bool MoneyOn = true;  // Money_On_Obj shown and Money_Off_Obj hidden; false the reverse
    bool AdsBtnShown = false;
    float BtnDelay = 0.0f;  // the main button appears this many seconds after the screen opens
    TaxAction Action = TaxAction::None;
};

class TaxDesk {
public:
    static constexpr std::string_view SpriteCoinStr = "<size=70%><sprite name=\"Gold\"></size> ";
    static constexpr int32_t StartMoney = 5;
    static constexpr float GameOverBtnDelay = 1.0f;

    // A line break is the platform's line separator.
    static constexpr std::string_view LineBreak = "\n";
    static constexpr std::string_view TaxStr = "안녕하세요. 고객님 오늘 입금날이십니다.\n돈은 준비 되셨나요?";
    static constexpr std::string_view No_TaxStr = "돈을 못 갚는다니\n어떻게든 갚게 만들어 드리지";
    static constexpr std::string_view AdsStr = "한번 더 돌릴 수 있는 기회가 있긴한데..";
    static constexpr std::string_view TreasureStr = "아이고 귀족님이시라면 한번 봐드릴 수 있습니다";
    static constexpr std::string_view No_MoneyStr = "돈이 부족한데..";
    static constexpr std::string_view End_Str = "엔딩 보기";
    static constexpr std::string_view LastTaxSTr = "납부 횟수 {0} / {1}";
    static constexpr std::string_view ClearStr = "정말로 돈을 다 갚으시다니 고생 많으셨습니다";

    explicit TaxDesk(StageGameManager& game);
    TaxDesk(const TaxDesk&) = delete;
    TaxDesk& operator=(const TaxDesk&) = delete;
    ~TaxDesk();

    // A new run: the job's greeting; its button hands out the start money.
    void StoryOpen(const JobData& data);
    // An instalment is due; FinishFlag when it is the difficulty's last. Enters the saved phase
    // PayTax and saves the run.
    void OpenTaxPopup(bool FinishFlag);
    // The next instalment, after the greeting and every payment but the last.
    void NextTaxOpen();
    void GameClear();
    void GameOver();

    // Ends a skip treasure's destroy effect where it stands (the scene is going away).
    void StopTasks() { tasks_.StopAll(); }

    // The main button: runs Screen().Action. Ignored while a skip treasure is being destroyed.
    void PressBtn();
    // The advertisement button of a due instalment the player cannot pay.
    TaxAdsResult PressAdsBtn();

    TaxStep Step() const { return step_; }
    bool IsOpen() const { return step_ != TaxStep::Closed; }
    const TaxScreen& Screen() const { return screen_; }
    // The instalment of the Due screen (may be below 0: paying it adds gold).
    int32_t Amount() const { return amount_; }
    bool FinishFlag() const { return finish_; }
    // A skip treasure's destroy effect is playing; the popup closes when it has finished.
    bool Busy() const { return busy_; }
    // Rises whenever the screen or the step changes (also later, when an advertisement's reward
    // or a skip treasure's destroy effect ends): a popup redraws when it sees a new value.
    int32_t Revision() const { return revision_; }

    // The instalment due now: its amount in the schedule less the stacks of the owned
    // Destroy_Item_Plus_Stack_Remove_Tax treasures, without a lower limit.
    static int32_t DueAmount(const StageGameManager& game);
    // The same for the instalment still to come (the period the run's spin count is in): what the
    // run screen counts the player's gold against.
    static int32_t NextAmount(const StageGameManager& game);
    // "납부 횟수 paid / count".
    static std::string PaymentCounter(int32_t paid, int32_t count);
    static std::string GoldLabel(int32_t gold);

private:
    void Pay();
    // The last screen of a run, cleared or lost: instalments paid of all, the gold (shown as
    // money when moneyOn), the verdict, and the button that shows the ending.
    void ShowRunEnd(TaxStep step, int32_t paid, bool moneyOn, int32_t gold, std::string_view mainText);
    void ShowEnding();
    engine::Task SkipByTreasure(std::shared_ptr<StageTreasureData> treasure);
    int32_t StageCount() const;

    StageGameManager& game_;
    TaxScreen screen_;
    TaxStep step_ = TaxStep::Closed;
    int32_t amount_ = 0;
    bool finish_ = false;
    bool busy_ = false;
    int32_t revision_ = 0;
    std::shared_ptr<StageTreasureData> skipTreasure_;
    // A reward that arrives after this desk is gone finds its token expired and does nothing.
    std::shared_ptr<TaxDesk*> alive_;
    engine::TaskOwner tasks_;  // last: its tasks stop before the members they use go
};
