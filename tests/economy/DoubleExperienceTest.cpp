/*
 * Checks the button that grants a total of experience a second time in return for a watched
 * advertisement. Offer() arms it with the total and a callback, Press() requests the
 * advertisement, and the callback runs in a later ads.Frame() if it was watched to the end.
 * Creating a WatchedAds is what makes advertisements available, so its place in a test matters.
 */
#include "economy/DoubleExperience.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/AnalysticManager.h"
#include "tests/support/WatchedAds.h"

namespace {

class DoubleExperienceTest : public ::testing::Test {
protected:
    DoubleExperienceTest() {
        // The analytics callback is shared by the whole process and captures this fixture, so the
        // destructor must take it out again.
        AnalysticManager::SetService([this](std::string_view event, std::string_view, std::string_view) {
            events.emplace_back(event);
        });
    }
    ~DoubleExperienceTest() override { AnalysticManager::SetService(nullptr); }

    void OfferTotal(int32_t total) {
        // Each grant is recorded with its amount, which lets a test tell a missing reward from a
        // doubled one.
        doubleExp.Offer(total, [this](int32_t again) { grants.push_back(again); });
    }

    DoubleExperience doubleExp;
    std::vector<int32_t> grants;
    std::vector<std::string> events;
};

TEST_F(DoubleExperienceTest, BeforeTheResultsAreGrantedThePressDoesNothing) {
    WatchedAds ads;
    // Without an offer the press ends before analytics and advertising are reached, so no event is
    // sent either.
    EXPECT_EQ(doubleExp.Press(), DoubleExperience::PressResult::NotOffered);
    ads.Frame();
    EXPECT_EQ(ads.shown, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(grants.empty());
}

TEST_F(DoubleExperienceTest, AWatchedAdGrantsTheSameTotalOnceAndSpendsTheButton) {
    WatchedAds ads;
    OfferTotal(155);
    ASSERT_EQ(doubleExp.Press(), DoubleExperience::PressResult::AdRequested);
    EXPECT_TRUE(grants.empty());  // the reward comes with the next frame
    ads.Frame();
    EXPECT_EQ(grants, (std::vector<int32_t>{155}));
    EXPECT_FALSE(doubleExp.Offered());
    EXPECT_TRUE(doubleExp.Granted());
    // The reward has used up the offer. A further press and frame must not grant the total a
    // second time.
    EXPECT_EQ(doubleExp.Press(), DoubleExperience::PressResult::NotOffered);
    ads.Frame();
    EXPECT_EQ(grants.size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"ShowAdDoubleEXP"}));
}

TEST_F(DoubleExperienceTest, AnAdClosedEarlyKeepsTheOfferAndOnlyTheWatchedOneGrants) {
    // In this mode the test itself decides when and how the advertisement ends.
    WatchedAds ads(WatchedAds::Watch::ByTest);
    OfferTotal(40);
    ASSERT_EQ(doubleExp.Press(), DoubleExperience::PressResult::AdRequested);
    ads.CloseEarly();
    ads.Frame();
    EXPECT_TRUE(grants.empty());
    EXPECT_TRUE(doubleExp.Offered());

    ASSERT_EQ(doubleExp.Press(), DoubleExperience::PressResult::AdRequested);
    ads.WatchToEnd();
    ads.Frame();
    EXPECT_EQ(grants, (std::vector<int32_t>{40}));
    // The event belongs to the press, not to the reward: two presses report twice although only
    // one led to a grant.
    EXPECT_EQ(events, (std::vector<std::string>{"ShowAdDoubleEXP", "ShowAdDoubleEXP"}));
}

TEST_F(DoubleExperienceTest, WithoutAnAdThePressAsksForTheNoticeAndARewardAfterThePopupWentIsIgnored) {
    OfferTotal(10);
    EXPECT_EQ(doubleExp.Press(), DoubleExperience::PressResult::NoAds);  // no advertising at all
    EXPECT_EQ(events, (std::vector<std::string>{"ShowAdDoubleEXP"}));

    WatchedAds ads;
    {
        // Destroyed at the end of this block while its request is still pending. The frame below
        // then delivers the reward, which must not reach the callback.
        DoubleExperience gone;
        gone.Offer(10, [this](int32_t again) { grants.push_back(again); });
        ASSERT_EQ(gone.Press(), DoubleExperience::PressResult::AdRequested);
    }
    ads.Frame();
    EXPECT_TRUE(grants.empty());
}

}  // namespace
