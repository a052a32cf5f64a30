/*
 * Checks the lender's popup from the greeting to the end of a run. An instalment opens the desk in
 * the step Due, and the main button then pays, uses a treasure or gives up, depending on the
 * action the screen carries. Paying leads to the next announcement or to the clear screen, a
 * treasure or a watched advertisement takes the last spin back, and giving up leads to the step
 * Over. Screen() tells what the player sees, while gold, tokens and the spin count are kept in the
 * run data. Treasures and watched advertisements take effect only after further frames, so those
 * tests must run frames first.
 */
#include "economy/TaxDesk.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/JobData.h"
#include "online/AnalysticManager.h"
#include "rulecore/Enums.h"
#include "tests/support/SpinFixture.h"
#include "tests/support/TestSpinEvents.h"
#include "tests/support/WatchedAds.h"

namespace {

using Kind = HeadlessRunPopups::Kind;

// The coin sprite with its trailing space, which stands before each amount. It is written out
// here, and the test of the texts compares it with the desk's own constant.
constexpr const char* kGold = "<size=70%><sprite name=\"Gold\"></size> ";

// The schedule of the worked examples: periods of 5 spins, instalments 10, 20 and 30, and the
// gifts 1 spin token and 2 removal tokens.
class TaxDeskTest : public SpinFixture {
protected:
    TaxDeskTest() {
        BalanceData& balance = content.Get().Balance.BalanceData;
        balance.Stage_Turn_List = {5, 5, 5};
        // After the three instalments come the removal tokens (2) and then the spin tokens (1),
        // the reverse of the order in which the gift text names them.
        balance.DifficultyData[StageDifficulty::Easy] = {{10, 20, 30}, 2, 1};
        Stop();
        AnalysticManager::SetService([this](std::string_view event, std::string_view name,
                                            std::string_view value) {
            // Events without a parameter keep their plain name; the others become one string such
            // as "Pay_Tax Turn=2", so a single list shows names, values and order.
            events.push_back(name.empty()
                                 ? std::string(event)
                                 : std::string(event) + " " + std::string(name) + "=" + std::string(value));
        });
    }
    ~TaxDeskTest() override { AnalysticManager::SetService(nullptr); }

    // Ends the spin that brings the run to `spinCount` and opens its instalment as the machine does.
    void Due(int32_t spinCount, int32_t money) {
        // The count must be the end of a period (5, 10 or 15 here), otherwise the assertion below
        // fails. Money is set outright, so nothing is carried over from an earlier instalment.
        Data().SpinCount = spinCount;
        Data().GameMoney = money;
        bool last = false;
        // A fatal assertion leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(Game().GetTurnChangeFlag(last)) << spinCount;
        desk.OpenTaxPopup(last);
        ASSERT_EQ(desk.Step(), TaxStep::Due);
    }

    std::shared_ptr<StageTreasureData> OwnTreasure(Treasure treasure, TreasureSpinEvent kind,
                                                   int32_t stack = 0) {
        // Gives the treasure's record the wanted effect before the treasure is added.
        content.Get().Treasures.TreasureDatas[treasure].SpinEvent = TreasureEffectOfKind(kind);
        // AddTresaure gives null for a treasure that is already owned, so each test passes a given
        // treasure only once.
        auto owned = Game().AddTresaure(treasure, false);
        owned->Stack = stack;
        return owned;
    }

    std::vector<Kind> OpenedKinds() {
        std::vector<Kind> kinds;
        for (const auto& opened : Views().popups.opened()) kinds.push_back(opened.kind);
        return kinds;
    }

    void RunFramesUntilIdle() {
        // The limit of 100 frames keeps a desk that stays busy from hanging the test; the
        // assertion then reports it.
        for (int frame = 0; desk.Busy() && frame < 100; ++frame) run->Loop().RunFrames(1);
        ASSERT_FALSE(desk.Busy());
    }

    // A desk of the test's own, apart from the one the headless popups use to answer instalments
    // by policy.
    TaxDesk desk{Game()};
    std::vector<std::string> events;  // analytics, as "event" or "event name=value"
};

TEST_F(TaxDeskTest, TheGreetingTellsTheStoryAndHandsOutTheStartMoney) {
    JobData job;
    // The @ sign separates lines in the job's story and becomes a line break on the screen.
    job.Story = "어서 오세요@빚이 있군요";
    desk.StoryOpen(job);
    EXPECT_EQ(desk.Step(), TaxStep::Greeting);
    EXPECT_EQ(desk.Screen().MainText, "어서 오세요\n빚이 있군요");
    EXPECT_EQ(desk.Screen().BtnText, std::string(kGold) + "5 받기");
    // The money is only promised at this point; the gold changes with the press, not with the
    // opening.
    EXPECT_EQ(desk.Screen().GoldText, std::string(kGold) + "0");
    EXPECT_FALSE(desk.Screen().LastTextShown);
    EXPECT_FALSE(desk.Screen().AdsBtnShown);
    EXPECT_TRUE(desk.Screen().MoneyOn);

    // One press does two things: it credits the 5 gold and moves on to the announcement of the
    // first instalment.
    desk.PressBtn();
    EXPECT_EQ(Data().GameMoney, 5);
    // The first announcement: period 0 is even, so no gift.
    EXPECT_EQ(desk.Step(), TaxStep::Announcement);
    EXPECT_EQ(desk.Screen().LastText, "납부 횟수 0 / 3");
    EXPECT_EQ(desk.Screen().MainText,
              std::string("<color=red>5턴</color> 뒤에 ") + kGold + "10 을 기대하고 있을게요");
    EXPECT_EQ(desk.Screen().BtnText, "돈벌기");
    EXPECT_EQ(desk.Screen().GoldText, std::string(kGold) + "5");
    EXPECT_EQ(Data().Spin_Item, 0);
    EXPECT_EQ(Data().Remove_Item, 0);

    // The second press closes the desk, as nothing is due yet.
    desk.PressBtn();
    EXPECT_FALSE(desk.IsOpen());
    // Greeting and announcement leave the saved phase alone.
    EXPECT_EQ(Data().State, GameState::Main);
}

// Instalments fall due after spins 5, 10 and 15. The counter reads 0 / 3, 1 / 3 and 2 / 3 while
// they are due, 1 / 3 and 2 / 3 in the announcements and 3 / 3 on the clear screen; the
// announcement after instalment 1 (odd period) carries the gifts, the one after instalment 2 not.
TEST_F(TaxDeskTest, AWholeScheduleCountsItsPaymentsAndGivesOnOddPeriods) {
    const std::string gifts =
        "힘내시라고 <size=70%><sprite name=\"10000_SpinItem\"></size> 1개와 "
        "<size=70%><sprite name=\"10001_RemoveItem\"></size> 2개 를 챙겨드렸습니다.\n";
    struct Step {
        // One instalment with the counter before and after the payment, the text that follows, and
        // the tokens owned by then, which are totals and not gains.
        int32_t spinCount;
        const char* dueCounter;
        const char* afterCounter;
        std::string afterText;
        int32_t spinTokens;
        int32_t removeTokens;
    };
    // The token columns stay at 1 and 2 after the first payment, because the later two bring no
    // further gift.
    const Step steps[] = {
        {5, "납부 횟수 0 / 3", "납부 횟수 1 / 3",
         gifts + "<color=red>5턴</color> 뒤에 " + kGold + "20 을 기대하고 있을게요", 1, 2},
        {10, "납부 횟수 1 / 3", "납부 횟수 2 / 3",
         std::string("<color=red>5턴</color> 뒤에 ") + kGold + "30 을 기대하고 있을게요", 1, 2},
        {15, "납부 횟수 2 / 3", "납부 횟수 3 / 3", std::string(TaxDesk::ClearStr), 1, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.spinCount);
        // Sets the gold to 1000 again each time, which is why only the last instalment of 30 is
        // missing from it at the end.
        Due(step.spinCount, 1000);
        EXPECT_EQ(desk.Screen().LastText, step.dueCounter);
        desk.PressBtn();
        EXPECT_EQ(desk.Screen().LastText, step.afterCounter);
        EXPECT_EQ(desk.Screen().MainText, step.afterText);
        EXPECT_EQ(Data().Spin_Item, step.spinTokens);
        EXPECT_EQ(Data().Remove_Item, step.removeTokens);
    }
    EXPECT_EQ(desk.Step(), TaxStep::Clear);
    EXPECT_EQ(desk.Screen().BtnText, "엔딩 보기");
    EXPECT_EQ(Data().GameMoney, 1000 - 30);
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Tax], 3);
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Clear], 1);
}

TEST_F(TaxDeskTest, PayingExactlyTheAmountLeavesNothingAndLeadsToTheTaxOffers) {
    content.Get().Balance.BalanceData.Tax_Gacha_Rare[0] = {ItemRare::Unique, ItemRare::Epic, ItemRare::Rare};
    Data().AdsSpinCount = 3;  // one payment short of ShowAdsSpinCount (4)
    // 10 gold against an instalment of 10: the exact amount is enough, and the screen offers to
    // pay.
    Due(5, 10);
    EXPECT_EQ(Data().State, GameState::PayTax);
    EXPECT_TRUE(desk.Screen().MoneyOn);
    EXPECT_EQ(desk.Screen().MainText, TaxDesk::TaxStr);
    EXPECT_EQ(desk.Screen().BtnText, std::string(kGold) + "10 지불");
    EXPECT_EQ(desk.Screen().Action, TaxAction::Pay);

    desk.PressBtn();
    EXPECT_EQ(Data().GameMoney, 0);
    EXPECT_EQ(Data().AdsSpinCount, 0);  // reached 4 and starts again
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Tax], 1);
    // The treasure offer, and on closing it the item offer of the period that has just ended.
    ASSERT_EQ(OpenedKinds(), (std::vector<Kind>{Kind::SelectTreasure, Kind::SelectItem}));
    // Entry 1 is the item offer, whose rarities must follow the list set for period 0, although
    // the run has already moved on to the next period.
    const std::vector<Item>& offer = Views().popups.opened()[1].items;
    ASSERT_EQ(offer.size(), 3u);
    const ItemManager& items = content.Get().Items;
    EXPECT_EQ(items.GetItemData(offer[0]).Rare, ItemRare::Unique);
    EXPECT_EQ(items.GetItemData(offer[1]).Rare, ItemRare::Epic);
    EXPECT_EQ(items.GetItemData(offer[2]).Rare, ItemRare::Rare);
    // The announcement stays behind the offers.
    EXPECT_EQ(desk.Step(), TaxStep::Announcement);
}

// The stack of each owned treasure and the instalment that should remain of 20. The test has two
// treasures at hand, so a case may hold at most two stacks.
struct ReductionCase {
    const char* name;
    std::vector<int32_t> stacks;
    int32_t amount;
};

void PrintTo(const ReductionCase& c, std::ostream* os) {
    *os << c.name;
}

class TaxReductionTest : public TaxDeskTest, public ::testing::WithParamInterface<ReductionCase> {};

// Instalment 20 (the second), lowered by the stacks of every tax-reducing treasure.
TEST_P(TaxReductionTest, StacksLowerTheInstalmentWithoutALowerLimit) {
    const Treasure treasures[] = {Treasure::Xenaris, Treasure::Bandits};
    for (size_t i = 0; i < GetParam().stacks.size(); ++i) {
        // The effect makes the stack count against the tax; each treasure lowers the instalment by
        // its own stack.
        OwnTreasure(treasures[i], TreasureSpinEvent::Destroy_Item_Plus_Stack_Remove_Tax,
                    GetParam().stacks[i]);
    }
    Due(10, 50);
    // 20 - (3 + 4) = 13. With 10 and 15 the result is 20 - 25 = -5, which is not held at 0.
    EXPECT_EQ(desk.Amount(), GetParam().amount);
    EXPECT_EQ(desk.Screen().BtnText, std::string(kGold) + std::to_string(GetParam().amount) + " 지불");
    desk.PressBtn();
    // A negative instalment is paid like any other and so adds gold: 50 - (-5) = 55.
    EXPECT_EQ(Data().GameMoney, 50 - GetParam().amount);
}

INSTANTIATE_TEST_SUITE_P(Cases, TaxReductionTest,
                         ::testing::Values(ReductionCase{"NoStacks", {}, 20},
                                           ReductionCase{"ThreeAndFour", {3, 4}, 13},
                                           ReductionCase{"MoreThanTheInstalment", {10, 15}, -5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaxDeskTest, ASkipTreasureComesBeforeTheRetryAndKeepsItForLater) {
    // Owned first but of a different kind, so the search has to pass it over and settle on the
    // second treasure.
    OwnTreasure(Treasure::Xenaris, TreasureSpinEvent::Spin_Gold);
    OwnTreasure(Treasure::Bandits, TreasureSpinEvent::Tax_NoMoney_Skip);
    OwnTreasure(Treasure::Lucky_Coin, TreasureSpinEvent::Tax_NoMoney_Skip);
    // One gold short of 10. Without a treasure to help, this would lead to the retry or to the
    // game over.
    Due(5, 9);
    EXPECT_FALSE(desk.Screen().MoneyOn);
    EXPECT_FALSE(desk.Screen().AdsBtnShown);
    EXPECT_EQ(desk.Screen().Action, TaxAction::SkipByTreasure);
    EXPECT_EQ(desk.Screen().MainText,
              std::string(TaxDesk::TaxStr) + "\n" + std::string(TaxDesk::TreasureStr));
    // The first such treasure in the order of acquisition.
    EXPECT_EQ(desk.Screen().BtnText,
              content.Get().Treasures.GetTreasureData(Treasure::Bandits).GetNameStr() + "한 번더");

    const int32_t savesBefore = Views().saver.saves();
    // The treasure acts over several frames: the desk stays open and busy until they have run, so
    // the results can be read only afterwards.
    desk.PressBtn();
    EXPECT_TRUE(desk.Busy());
    EXPECT_TRUE(desk.IsOpen());
    RunFramesUntilIdle();
    EXPECT_FALSE(desk.IsOpen());
    // One spin is taken back, 5 to 4, so the next spin brings the same instalment again. No gold
    // is paid for it.
    EXPECT_EQ(Data().SpinCount, 4);
    // Only the treasure that was used is lost. The second one and the single retry by
    // advertisement remain for a later shortfall.
    EXPECT_EQ(Data().FindTreasure(Treasure::Bandits), nullptr);
    EXPECT_NE(Data().FindTreasure(Treasure::Lucky_Coin), nullptr);
    EXPECT_FALSE(Data().GameFinishAdsFlag);
    EXPECT_GT(Views().saver.saves(), savesBefore);
    EXPECT_EQ(Data().GameMoney, 9);
}

TEST_F(TaxDeskTest, WithoutAnAdvertisementTheRetryGivesWayToTheGameOverButton) {
    // 3 gold against 20, with neither a treasure to help nor a retry used so far, so the screen
    // offers the advertisement next to the game over.
    Due(10, 3);
    EXPECT_EQ(desk.Screen().MainText, std::string(TaxDesk::TaxStr) + "\n" + std::string(TaxDesk::AdsStr));
    EXPECT_EQ(desk.Screen().BtnText, TaxDesk::No_MoneyStr);
    EXPECT_TRUE(desk.Screen().AdsBtnShown);
    EXPECT_FLOAT_EQ(desk.Screen().BtnDelay, 1.0f);
    EXPECT_EQ(desk.Screen().Action, TaxAction::GameOver);

    // The installed answer: no advertisement. The screen stays as it was.
    EXPECT_EQ(desk.PressAdsBtn(), TaxAdsResult::NoAds);
    EXPECT_EQ(desk.Step(), TaxStep::Due);
    EXPECT_EQ(Data().SpinCount, 10);
    EXPECT_FALSE(Data().GameFinishAdsFlag);

    desk.PressBtn();
    EXPECT_EQ(desk.Step(), TaxStep::Over);
    // The count stays at 1 because the missed instalment is not paid.
    EXPECT_EQ(desk.Screen().LastText, "납부 횟수 1 / 3");
    EXPECT_EQ(desk.Screen().MainText, TaxDesk::No_TaxStr);
    EXPECT_EQ(desk.Screen().BtnText, TaxDesk::End_Str);
    EXPECT_FALSE(desk.Screen().MoneyOn);
    EXPECT_FALSE(desk.Screen().AdsBtnShown);
    desk.PressBtn();
    ASSERT_EQ(OpenedKinds(), (std::vector<Kind>{Kind::EndStory}));
    EXPECT_FALSE(Views().popups.opened()[0].last);  // lost, not cleared
    EXPECT_EQ(desk.Step(), TaxStep::Over);          // the tax popup stays behind the ending
    // The press for the retry is reported although no advertisement came. Turn=2 is the period
    // index after 10 spins.
    EXPECT_EQ(events,
              (std::vector<std::string>{"ShowAdRetry", "Adventurer_Fail Turn=2", "Fail_Easy Turn=2"}));
    EXPECT_EQ(Views().popups.music(), (std::vector<BGM>{BGM::GameOver}));
}

TEST_F(TaxDeskTest, TheRetryIsUsedOnceAndALaterShortfallEndsTheRun) {
    WatchedAds ads(WatchedAds::Watch::ByTest);
    Due(10, 3);
    // The request alone changes nothing; the desk stays on the due instalment and the main button
    // keeps working.
    EXPECT_EQ(desk.PressAdsBtn(), TaxAdsResult::Requested);
    EXPECT_EQ(desk.Step(), TaxStep::Due);  // nothing until the advertisement was watched
    const int32_t savesBefore = Views().saver.saves();
    ads.WatchToEnd();
    EXPECT_EQ(desk.Step(), TaxStep::Due);  // the reward comes with the next frame
    ads.Frame();
    EXPECT_FALSE(desk.IsOpen());
    // 10 goes back to 9, as with a treasure, but here the flag records that the retry is spent,
    // and the run is saved with it.
    EXPECT_EQ(Data().SpinCount, 9);
    EXPECT_TRUE(Data().GameFinishAdsFlag);
    EXPECT_GT(Views().saver.saves(), savesBefore);

    // The same shortfall again, now with the flag set: no advertisement button, no delay and no
    // hint of another chance in the text.
    Due(10, 3);
    EXPECT_FALSE(desk.Screen().AdsBtnShown);
    EXPECT_FLOAT_EQ(desk.Screen().BtnDelay, 0.0f);
    EXPECT_EQ(desk.Screen().MainText, TaxDesk::TaxStr);
    EXPECT_EQ(desk.Screen().Action, TaxAction::GameOver);
    EXPECT_EQ(desk.PressAdsBtn(), TaxAdsResult::NotOffered);
}

TEST_F(TaxDeskTest, ARewardThatComesAfterTheGameOverGrantsNothing) {
    WatchedAds ads(WatchedAds::Watch::ByTest);
    Due(10, 3);
    ASSERT_EQ(desk.PressAdsBtn(), TaxAdsResult::Requested);
    desk.PressBtn();  // the player gave up while the advertisement was still showing
    ads.WatchToEnd();
    ads.Frame();
    // The reward arrives at a desk that has left the step Due, so it must neither take back the
    // spin nor use up the retry.
    EXPECT_EQ(desk.Step(), TaxStep::Over);
    EXPECT_EQ(Data().SpinCount, 10);
    EXPECT_FALSE(Data().GameFinishAdsFlag);
}

TEST_F(TaxDeskTest, TheFinalPaymentClearsTheRunAndStillOffersATreasure) {
    Due(15, 30);
    // After 15 spins all three periods are over, which makes this payment the last one.
    ASSERT_TRUE(desk.FinishFlag());
    desk.PressBtn();
    EXPECT_EQ(desk.Step(), TaxStep::Clear);
    EXPECT_TRUE(desk.Screen().MoneyOn);
    EXPECT_FALSE(desk.Screen().AdsBtnShown);
    EXPECT_EQ(desk.Screen().GoldText, std::string(kGold) + "0");
    EXPECT_EQ(Data().AdsSpinCount, 1);  // not started again at the last payment
    // One press opens both offers in turn, and the clear screen waits behind them.
    ASSERT_EQ(OpenedKinds(), (std::vector<Kind>{Kind::SelectTreasure, Kind::SelectItem}));
    // A second press is needed to leave the clear screen; it closes the desk and opens the ending.
    desk.PressBtn();
    EXPECT_FALSE(desk.IsOpen());
    ASSERT_EQ(OpenedKinds().back(), Kind::EndStory);
    EXPECT_TRUE(Views().popups.opened().back().last);
    // Turn=2 for the third payment: the index is held at the last period, where after 10 spins it
    // has the same value.
    EXPECT_EQ(events, (std::vector<std::string>{"Pay_Tax Turn=2", "Adventurer_Clear", "Clear_Easy"}));
    EXPECT_EQ(Views().popups.music(), (std::vector<BGM>{BGM::GameClear}));
}

// The headless popups answer a due instalment by their policy through the same desk.
TEST_F(TaxDeskTest, ThePayPolicyPlaysARunToItsEnd) {
    content.Get().Balance.BalanceData.DifficultyData[StageDifficulty::Easy].Stage_Tax_GoldList = {50, 200,
                                                                                                  300};
    Views().popups.SetTaxPolicy(HeadlessRunPopups::TaxPolicy::Pay);
    Views().popups.SetTreasurePolicy(HeadlessRunPopups::TreasurePolicy::TakeFirst);
    // 25 coins fill every physical slot: 20 of them are seen, 20 gold a spin.
    for (int i = 0; i < 25; ++i) Own(Item::Coin);
    std::vector<HeadlessRunPopups::TaxOutcome> outcomes;
    // Plays at most three periods of 5 spins and stops early once the popups' desk stays open,
    // which happens when the run is over.
    for (int spin = 0; spin < 15 && !Views().popups.Desk()->IsOpen(); ++spin) {
        // Keeps an outcome from being collected twice, and leaves only the last spin's popups for
        // the check at the end.
        Views().popups.Clear();
        ASSERT_TRUE(Spin());
        for (const auto& opened : Views().popups.opened()) {
            // The outcome is read only for a tax popup, the kind that carries one.
            if (opened.kind == Kind::PayTax) outcomes.push_back(*opened.outcome);
        }
    }
    // 100 gold after spin 5 pays 50; 150 after spin 10 is short of 200, and no advertisement.
    using Outcome = HeadlessRunPopups::TaxOutcome;
    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Paid, Outcome::Over}));
    EXPECT_EQ(Data().SpinCount, 10);
    EXPECT_EQ(Data().HaveTreasures.size(), 1u);  // taken after the payment
    // The policy tries the advertisement before it gives up. With the run over, no item offer
    // follows that spin.
    EXPECT_EQ(OpenedKinds(), (std::vector<Kind>{Kind::PayTax, Kind::NoAds, Kind::EndStory}));
}

// The lender's lines are the popup's visible words; a changed letter would go unnoticed by the
// tests above, which compare with the same constants.
TEST(TaxDeskTexts, TheLenderSpeaksTheAuthoredLines) {
    // Each row pairs a constant with its text written out in full. No fixture is needed, since the
    // constants can be read without a run.
    const struct {
        const char* field;
        std::string_view text;
        const char* expected;
    } cases[] = {
        {"TaxStr", TaxDesk::TaxStr, "안녕하세요. 고객님 오늘 입금날이십니다.\n돈은 준비 되셨나요?"},
        {"No_TaxStr", TaxDesk::No_TaxStr, "돈을 못 갚는다니\n어떻게든 갚게 만들어 드리지"},
        {"AdsStr", TaxDesk::AdsStr, "한번 더 돌릴 수 있는 기회가 있긴한데.."},
        {"TreasureStr", TaxDesk::TreasureStr, "아이고 귀족님이시라면 한번 봐드릴 수 있습니다"},
        {"No_MoneyStr", TaxDesk::No_MoneyStr, "돈이 부족한데.."},
        {"End_Str", TaxDesk::End_Str, "엔딩 보기"},
        {"LastTaxSTr", TaxDesk::LastTaxSTr, "납부 횟수 {0} / {1}"},
        {"clear", TaxDesk::ClearStr, "정말로 돈을 다 갚으시다니 고생 많으셨습니다"},
        {"SpriteCoinStr", TaxDesk::SpriteCoinStr, kGold},
    };
    // EXPECT goes on after a mismatch, so one run names every field that differs.
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected) << c.field;
}

// Every job and every difficulty names its own end-of-run events; three runs cover all six names.
struct RunEventCase {
    // A job with a difficulty, and the events expected when that run is cleared and when it is
    // lost.
    Job job;
    StageDifficulty difficulty;
    std::vector<std::string> clear;
    std::vector<std::string> over;
};

// Lets GoogleTest print the job and difficulty of a failing case.
std::ostream& operator<<(std::ostream& out, const RunEventCase& c) {
    return out << EnumName(c.job) << "_" << EnumName(c.difficulty);
}

class TaxRunEventTest : public TaxDeskTest, public ::testing::WithParamInterface<RunEventCase> {
protected:
    // Runs after the base constructor, so the entry for Easy already holds the short schedule when
    // it is copied to the other two. The parameter is set before the fixture is built and may be
    // read here.
    TaxRunEventTest() {
        auto& difficulties = content.Get().Balance.BalanceData.DifficultyData;
        difficulties[StageDifficulty::Normal] = difficulties[StageDifficulty::Easy];
        difficulties[StageDifficulty::Hard] = difficulties[StageDifficulty::Easy];
        Data().NowJob = GetParam().job;
        Data().NowStageDifficulty = GetParam().difficulty;
        // Two periods of 5 are over after 10 spins, which gives the Turn=2 in the expected events
        // of a lost run.
        Data().SpinCount = 10;
    }
};

TEST_P(TaxRunEventTest, ClearAndGameOverReportTheJobAndTheDifficulty) {
    // Called directly, without an instalment being opened first, because only the names of the
    // events are under test.
    desk.GameClear();
    EXPECT_EQ(events, GetParam().clear);
    // Empties the list so that the second comparison sees nothing of the cleared run.
    events.clear();
    desk.GameOver();
    EXPECT_EQ(events, GetParam().over);
}

// Each job is paired with one difficulty. Job and difficulty appear in separate events, so the
// pairs left out would bring no new name. Only the events of a lost run carry the turn.
INSTANTIATE_TEST_SUITE_P(Names, TaxRunEventTest,
                         ::testing::Values(RunEventCase{Job::Adventurer,
                                                        StageDifficulty::Easy,
                                                        {"Adventurer_Clear", "Clear_Easy"},
                                                        {"Adventurer_Fail Turn=2", "Fail_Easy Turn=2"}},
                                           RunEventCase{Job::Priest,
                                                        StageDifficulty::Normal,
                                                        {"Priest_Clear", "Clear_Normal"},
                                                        {"Priest_Fail Turn=2", "Fail_Normal Turn=2"}},
                                           RunEventCase{Job::Magician,
                                                        StageDifficulty::Hard,
                                                        {"Magician_Clear", "Clear_Hard"},
                                                        {"Magician_Fail Turn=2", "Fail_Hard Turn=2"}}),
                         [](const ::testing::TestParamInfo<RunEventCase>& info) {
                             // Builds names such as Priest_Normal, which keep to the letters and
                             // underscores allowed in a test name.
                             return std::string(EnumName(info.param.job)) + "_" +
                                    std::string(EnumName(info.param.difficulty));
                         });

}  // namespace
