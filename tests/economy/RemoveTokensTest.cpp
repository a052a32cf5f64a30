/*
 * Checks the button that leads to removing items. With a token in hand, Press() only opens the
 * removal list. Without one it asks for an advertisement, provided that enough spins have passed
 * since the last, and the token arrives in a later ads.Frame(). The functions are static and read
 * the current run, so the tests steer them through Data() alone.
 */
#include "economy/RemoveTokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/AnalysticManager.h"
#include "tests/support/SpinFixture.h"
#include "tests/support/WatchedAds.h"

namespace {

class RemoveTokensTest : public SpinFixture {
protected:
    RemoveTokensTest() {
        // Fixes the gap at 12, so the counts of 11 and 12 in the tests lie just below and just on
        // the limit.
        content.Get().Balance.BalanceData.AdsRemoveItemGap = 12;
        // The callback captures this fixture and is shared by the whole process; the destructor
        // removes it.
        AnalysticManager::SetService([this](std::string_view event, std::string_view, std::string_view) {
            events.emplace_back(event);
        });
    }
    ~RemoveTokensTest() override { AnalysticManager::SetService(nullptr); }

    std::vector<std::string> events;
};

TEST_F(RemoveTokensTest, TheButtonShowsTokensOrAnAdvertisementOnceEnoughSpinsHavePassed) {
    using Look = RemoveTokens::ButtonLook;
    struct Case {
        const char* name;
        int32_t tokens;
        int32_t spinsSinceAd;
        Look look;
    };
    // Tokens decide first and the spins count only without them. The four cases cover both sides
    // of each condition.
    for (const Case& c : {Case{"no token, too few spins", 0, 11, Look::Hidden},
                          Case{"no token, enough spins", 0, 12, Look::Advertisement},
                          Case{"tokens, too few spins", 2, 0, Look::Tokens},
                          Case{"tokens, enough spins", 1, 30, Look::Tokens}}) {
        SCOPED_TRACE(c.name);
        Data().Remove_Item = c.tokens;
        Data().AdsRemoveItemCount = c.spinsSinceAd;
        EXPECT_EQ(RemoveTokens::GetButtonLook(), c.look);
    }
    Data().Remove_Item = 2;
    EXPECT_EQ(RemoveTokens::TokenText(), "<size=70%><sprite name=\"10001_RemoveItem\"></size> 2");
}

TEST_F(RemoveTokensTest, APressWithATokenOpensTheListAndSpendsNothing) {
    WatchedAds ads;
    Data().Remove_Item = 1;
    // The gap is passed as well, so this shows that a token in hand keeps the advertisement from
    // being requested.
    Data().AdsRemoveItemCount = 20;
    EXPECT_EQ(RemoveTokens::Press(), RemoveTokens::PressResult::OpenRemoveList);
    EXPECT_EQ(Data().Remove_Item, 1);  // the removal list spends it, per item removed
    EXPECT_EQ(ads.shown, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(RemoveTokensTest, WithoutATokenAPressBelowTheGapDoesNothingAtAll) {
    using Result = RemoveTokens::PressResult;
    struct Case {
        const char* name;
        int32_t spinsSinceAd;
        Result result;
        int adsShown;
        std::vector<std::string> events;
    };
    for (const Case& c : {Case{"one spin short", 11, Result::Nothing, 0, {}},
                          Case{"at the gap", 12, Result::AdRequested, 1, {"ShowAdRemoveItem"}}}) {
        SCOPED_TRACE(c.name);
        // A fresh provider for each case starts its shown count at 0. Since the test does not end
        // the advertisement, no token can arrive, even where one was requested.
        WatchedAds ads(WatchedAds::Watch::ByTest);
        // The list belongs to the fixture and would otherwise carry events over from one case to
        // the next.
        events.clear();
        Data().AdsRemoveItemCount = c.spinsSinceAd;
        EXPECT_EQ(RemoveTokens::Press(), c.result);
        EXPECT_EQ(ads.shown, c.adsShown);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(Data().Remove_Item, 0);
    }
}

TEST_F(RemoveTokensTest, AWatchedAdvertisementGivesOneTokenAndRestartsTheGap) {
    using Result = RemoveTokens::PressResult;
    Data().AdsRemoveItemCount = 12;
    EXPECT_EQ(RemoveTokens::Press(), Result::NoAds);  // no advertising at all; nothing changes
    EXPECT_EQ(Data().Remove_Item, 0);
    EXPECT_EQ(Data().AdsRemoveItemCount, 12);

    WatchedAds ads;
    EXPECT_EQ(RemoveTokens::Press(), Result::AdRequested);
    EXPECT_EQ(Data().Remove_Item, 0);  // the reward comes with the next frame
    ads.Frame();
    EXPECT_EQ(Data().Remove_Item, 1);
    // The gap starts again with the reward, not with the press.
    EXPECT_EQ(Data().AdsRemoveItemCount, 0);
    // The press is reported even when no advertisement is available: one event from the press
    // answered NoAds, one from the watched request.
    EXPECT_EQ(events, (std::vector<std::string>{"ShowAdRemoveItem", "ShowAdRemoveItem"}));
    EXPECT_EQ(RemoveTokens::GetButtonLook(), RemoveTokens::ButtonLook::Tokens);
}

}  // namespace
