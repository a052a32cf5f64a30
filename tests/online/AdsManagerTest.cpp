/*
 * Drives AdsManager from outside: a test starts it, asks for a rewarded ad, plays the part of the
 * ad services, then calls Update and looks at which rewards ran. The scripted network and service
 * write into log structs that the test owns, because the manager takes ownership of the objects
 * themselves. Start and Initial come before any request, and a reward runs only in the Update
 * after it was earned. Later tests swap the scripts for the built-in house ads, whose countdown is
 * advanced by hand, and check how settings text selects a provider.
 */
#include "online/AdsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/AdProviders.h"
#include "online/HouseAds.h"

namespace {

// ---- A primary network and a second service the tests script --------------------------------

// Loads stay pending until the test finishes them.
class ScriptedAd final : public RewardedAd {
public:
    // Only counts the call; `loaded` stays false until FinishLoad, which lets a test make its
    // request while the load is still pending.
    void LoadAd(const AdRequest&) override { ++loadRequests; }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        ++shows;
        // Cleared before the notice goes out, so a handler already sees the ad as used up. One
        // load allows one show.
        loaded = false;
        Notify(OnAdOpening);
    }

    void FinishLoad() {
        loaded = true;
        Notify(OnAdLoaded);
    }
    // Earning and closing are separate notices, so a test can close an ad without a reward or send
    // both before the next Update.
    void Earn() { Notify(OnUserEarnedReward); }
    void CloseAd() { Notify(OnAdClosed); }

    int loadRequests = 0;
    int shows = 0;
    bool loaded = false;
};

struct NetworkLog {
    int initialised = 0;
    std::vector<std::string> unitIds;
    // Weak references, so the log keeps no ad alive and an expired entry proves that the manager
    // let go of it.
    std::vector<std::weak_ptr<ScriptedAd>> ads;  // every ad created, oldest first

    // Null when no ad was created, and also when the newest one has already been released.
    std::shared_ptr<ScriptedAd> Last() const { return ads.empty() ? nullptr : ads.back().lock(); }
};

class ScriptedNetwork final : public RewardedAdNetwork {
public:
    // The log is held by reference and must outlive the manager that owns this network.
    explicit ScriptedNetwork(NetworkLog& log) : log_(log) {}
    // The callback is never called, so the tests also show that the first load does not wait for
    // it.
    void Initialize(std::function<void()>) override { ++log_.initialised; }
    std::shared_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) override {
        auto ad = std::make_shared<ScriptedAd>();
        log_.unitIds.emplace_back(adUnitId);
        log_.ads.push_back(ad);
        return ad;
    }

private:
    NetworkLog& log_;
};

struct ServiceLog {
    bool ready = false;
    std::string gameId;
    std::vector<std::string> shown;
    AdServiceListener* listener = nullptr;
};

class ScriptedService final : public AdService {
public:
    explicit ScriptedService(ServiceLog& log) : log_(log) {}
    void AddListener(AdServiceListener& listener) override { log_.listener = &listener; }
    void RemoveListener(AdServiceListener& listener) override {
        // Only the registered listener can clear the entry; a null listener afterwards proves that
        // the manager deregistered.
        if (log_.listener == &listener) log_.listener = nullptr;
    }
    void Initialize(std::string_view gameId) override { log_.gameId = gameId; }
    // Gives the same answer for every placement; the tests check the placement id through `shown`
    // instead.
    bool IsReady(std::string_view) const override { return log_.ready; }
    void Show(std::string_view placementId) override { log_.shown.emplace_back(placementId); }

private:
    ServiceLog& log_;
};

// The three ids differ, so passing one in place of another fails a test.
AdsSettings TestSettings() {
    AdsSettings settings;
    settings.RewardedAdUnitId = "unit-7";
    settings.GameId = "game-3";
    settings.RewardedPlacement = "rewarded-place";
    return settings;
}

class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest()
        : ads(std::make_unique<ScriptedNetwork>(network), std::make_unique<ScriptedService>(service),
              TestSettings()) {
        ads.Start();
        ads.Initial();
    }

    // A request whose reward counts in `rewards` under `name`.
    bool Request(const std::string& name) {
        // The result tells whether an ad was shown, not whether it was earned; the name is added
        // only when the manager runs the callback.
        return ads.ShowRewardAds([this, name] { rewards.push_back(name); });
    }

    // Both logs are declared before `ads`, so they are destroyed after it. The manager's
    // destructor still writes to the service log when it removes its listener.
    NetworkLog network;
    ServiceLog service;
    AdsManager ads;
    std::vector<std::string> rewards;
};

TEST_F(AdsManagerTest, StartingSetsUpBothServicesWithTheirIds) {
    EXPECT_EQ(AdsManager::Instance(), &ads);
    EXPECT_EQ(service.listener, &ads);
    EXPECT_EQ(service.gameId, "game-3");
    EXPECT_EQ(network.initialised, 1);
    ASSERT_EQ(network.unitIds, (std::vector<std::string>{"unit-7"}));
    EXPECT_EQ(network.Last()->loadRequests, 1);
}

TEST_F(AdsManagerTest, ARequestShowsThePrimaryAdOrFallsBackToTheSecondService) {
    struct Case {
        const char* name;
        bool primaryLoaded;
        bool secondReady;
        bool shown;
        int primaryShows;
        std::vector<std::string> secondShown;
        size_t adsCreated;  // 1 = the first load is kept; 2 = a new load replaced it
    };
    // When the primary is still loading, the request replaces that load whether or not the second
    // service can help, so both of those cases count two ads. Only the ready service turns the
    // request into a shown ad.
    for (const Case& c : {
             Case{"primary loaded", true, true, true, 1, {}, 1},
             Case{"primary still loading, second ready", false, true, true, 0, {"rewarded-place"}, 2},
             Case{"primary still loading, second not ready", false, false, false, 0, {}, 2},
         }) {
        SCOPED_TRACE(c.name);
        // These hide the fixture's logs, so each case counts from zero with a manager of its own.
        NetworkLog network;
        ServiceLog service;
        service.ready = c.secondReady;
        AdsManager manager(std::make_unique<ScriptedNetwork>(network),
                           std::make_unique<ScriptedService>(service), TestSettings());
        manager.Start();
        manager.Initial();
        // Held weakly, since a shared pointer here would keep the ad alive and defeat the expiry
        // check below.
        const std::weak_ptr<ScriptedAd> first = network.Last();
        if (c.primaryLoaded) first.lock()->FinishLoad();

        EXPECT_EQ(manager.ShowRewardAds([] {}), c.shown);
        EXPECT_EQ(network.ads.size(), c.adsCreated);
        EXPECT_EQ(service.shown, c.secondShown);
        // The show count can be read only while the first ad exists; in the other cases it has
        // been released.
        if (c.adsCreated == 1) {
            EXPECT_EQ(first.lock()->shows, c.primaryShows);
        } else {
            // The load the first attempt started was dropped for a new one, which is loading.
            manager.Update();
            EXPECT_TRUE(first.expired());
            EXPECT_EQ(manager.CurrentRewardedAd(), network.Last());
            EXPECT_EQ(network.Last()->loadRequests, 1);
        }
    }
}

TEST_F(AdsManagerTest, AnEarnedRewardRunsOnceOnTheNextFrame) {
    network.Last()->FinishLoad();
    ASSERT_TRUE(Request("spin"));
    network.Last()->Earn();
    EXPECT_TRUE(rewards.empty());  // not inside the network's notice
    EXPECT_TRUE(ads.RewardAct);
    ads.Update();
    EXPECT_EQ(rewards, (std::vector<std::string>{"spin"}));
    EXPECT_FALSE(ads.RewardAct);
    // The stored action is cleared along with the flag, so the second Update has nothing left to
    // run.
    EXPECT_FALSE(ads.EndAdAction);
    ads.Update();
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(AdsManagerTest, ANoticeFromAnotherThreadOnlyRaisesTheFlag) {
    network.Last()->FinishLoad();
    ASSERT_TRUE(Request("token"));
    std::thread network_thread([ad = network.Last()] { ad->Earn(); });
    // Joining first means the notice has fully arrived before `rewards` is read, so an empty list
    // shows that the callback did not run on the other thread.
    network_thread.join();
    EXPECT_TRUE(rewards.empty());
    ads.Update();
    EXPECT_EQ(rewards, (std::vector<std::string>{"token"}));
}

TEST_F(AdsManagerTest, AfterAnAdClosedEarlyOnlyTheNextRequestsRewardRuns) {
    network.Last()->FinishLoad();
    ASSERT_TRUE(Request("first"));
    network.Last()->CloseAd();  // closed before its end: nothing earned
    ads.Update();
    EXPECT_TRUE(rewards.empty());
    // The close loaded the next ad.
    ASSERT_EQ(network.ads.size(), 2u);
    network.Last()->FinishLoad();

    ASSERT_TRUE(Request("second"));
    network.Last()->Earn();
    // Both notices arrive before a single Update, so closing the ad must not drop a reward already
    // earned.
    network.Last()->CloseAd();
    ads.Update();
    EXPECT_EQ(rewards, (std::vector<std::string>{"second"}));
    // One ad from the start and one after each of the two closes.
    EXPECT_EQ(network.ads.size(), 3u);
}

TEST_F(AdsManagerTest, OnlyAFinishedPlacementOfTheSecondServiceRewards) {
    struct Case {
        ShowResult result;
        bool rewarded;
    };
    // The primary ad never finishes loading here, so each request goes to the second service. The
    // cases share one manager, so a reward left over from Finished would show up in the Skipped
    // case.
    for (const Case& c : {Case{ShowResult::Finished, true}, Case{ShowResult::Skipped, false},
                          Case{ShowResult::Failed, false}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        rewards.clear();
        service.ready = true;
        ASSERT_TRUE(Request("fallback"));
        ASSERT_EQ(service.listener, &ads);
        service.listener->OnAdsDidStart("rewarded-place");
        service.listener->OnAdsDidFinish("rewarded-place", c.result);
        ads.Update();
        EXPECT_EQ(rewards.size(), c.rewarded ? 1u : 0u);
    }
}

TEST_F(AdsManagerTest, TheFirstStartedManagerIsTheInstanceAndALiveOneTakesOverWhenItGoes) {
    NetworkLog otherNetwork;
    ServiceLog otherService;
    auto later =
        std::make_unique<AdsManager>(std::make_unique<ScriptedNetwork>(otherNetwork),
                                     std::make_unique<ScriptedService>(otherService), TestSettings());
    later->Start();
    EXPECT_EQ(AdsManager::Instance(), &ads);
    later.reset();
    EXPECT_EQ(AdsManager::Instance(), &ads);
    EXPECT_EQ(otherService.listener, nullptr);  // it deregistered on the way out
}

// ---- The house ads ---------------------------------------------------------------------------

// Keeps the presented ad for the test to watch or close.
class HeldScreen final : public HouseAdScreen {
public:
    bool Present(std::shared_ptr<HouseRewardedAd> ad) override {
        // Shared ownership keeps the ad alive until the test lets go of it, even if the manager
        // has moved on to another.
        showing = std::move(ad);
        return true;
    }
    std::shared_ptr<HouseRewardedAd> showing;
};

class HouseAdsTest : public ::testing::Test {
protected:
    HouseAdsTest() {
        AdsSettings settings;
        settings.HouseSeconds = 5.0f;
        // The provider is left at its default, which selects the house ads. The manager gets a
        // pointer to `screen`, so `screen` is declared first and outlives it.
        ads = CreateAdsManager(settings, &screen);
        ads->Start();
        ads->Initial();
    }

    bool Request(int reward) {
        return ads->ShowRewardAds([this, reward] { rewards.push_back(reward); });
    }

    HeldScreen screen;
    std::unique_ptr<AdsManager> ads;
    std::vector<int> rewards;
};

TEST_F(HouseAdsTest, TheCountdownRewardsOnlyAtItsEnd) {
    // House ads are ready straight after Initial; no load has to be finished by hand.
    ASSERT_TRUE(ads->CurrentRewardedAd()->IsLoaded());
    ASSERT_TRUE(Request(1));
    ASSERT_TRUE(screen.showing);
    // The reference stays valid after the close because `screen.showing` still owns the ad. That
    // also keeps its address from being reused, which the comparison with the next ad relies on.
    HouseRewardedAd& ad = *screen.showing;
    EXPECT_FALSE(ad.IsLoaded());  // a shown ad cannot be shown again
    ad.Advance(4.9f);
    ads->Update();
    EXPECT_TRUE(rewards.empty());
    EXPECT_NEAR(ad.Remaining(), 0.1f, 1e-5f);
    // 4.9 and 0.2 add up to 5.1 seconds, past the 5-second countdown.
    ad.Advance(0.2f);
    EXPECT_TRUE(ad.Watched());
    ad.Advance(10.0f);  // earned once, however long the card stays
    ads->Update();
    ad.Close();
    ads->Update();
    EXPECT_EQ(rewards, (std::vector<int>{1}));
    // The next ad is ready for the next request.
    EXPECT_NE(ads->CurrentRewardedAd().get(), &ad);
    EXPECT_TRUE(ads->CurrentRewardedAd()->IsLoaded());
}

TEST_F(HouseAdsTest, ClosingEarlyEarnsNothingAndTheNextRequestRewardsOnlyItself) {
    ASSERT_TRUE(Request(1));
    screen.showing->Advance(4.0f);
    // The exchange empties `showing` before Close runs, and the temporary it returns keeps the ad
    // alive until Close is done.
    std::exchange(screen.showing, nullptr)->Close();
    ads->Update();
    EXPECT_TRUE(rewards.empty());

    ASSERT_TRUE(Request(2));
    // Exactly the full 5 seconds is enough to earn the reward.
    screen.showing->Advance(5.0f);
    std::exchange(screen.showing, nullptr)->Close();
    ads->Update();
    EXPECT_EQ(rewards, (std::vector<int>{2}));
}

TEST(AdProvidersTest, TheNoneProviderNeverHasAnAd) {
    AdsSettings settings;
    settings.Provider = AdsProvider::None;
    WatchedHouseAdScreen screen;
    const auto ads = CreateAdsManager(settings, &screen);
    ads->Start();
    ads->Initial();
    bool rewarded = false;
    // A screen is supplied, yet the request is refused without presenting anything on it and the
    // callback is dropped.
    EXPECT_FALSE(ads->ShowRewardAds([&] { rewarded = true; }));
    ads->Update();
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(screen.presented, 0);
}

TEST(AdsSettingsTest, TheSettingsChooseTheProviderAndCarryTheIds) {
    struct Case {
        const char* text;
        AdsProvider provider;
        float seconds;
    };
    // Empty text gives the defaults, House and 5 seconds. An unknown provider such as "video" also
    // falls back to House, and durations of 0 or -3 fall back to 5, while 2.5 is kept.
    for (const Case& c : {Case{"", AdsProvider::House, 5.0f}, Case{"ads = none", AdsProvider::None, 5.0f},
                          Case{"ads = house\nads-house-seconds = 2.5", AdsProvider::House, 2.5f},
                          Case{"ads = video\nads-house-seconds = 0", AdsProvider::House, 5.0f},
                          Case{"ads-house-seconds = -3", AdsProvider::House, 5.0f}}) {
        SCOPED_TRACE(c.text);
        engine::Settings settings;
        settings.LoadText(c.text);
        const AdsSettings ads = AdsSettings::FromSettings(settings);
        EXPECT_EQ(ads.Provider, c.provider);
        EXPECT_FLOAT_EQ(ads.HouseSeconds, c.seconds);
    }
    engine::Settings settings;
    settings.LoadText("ads-unit-id = u\nads-game-id = g\nads-placement = p");
    const AdsSettings ads = AdsSettings::FromSettings(settings);
    EXPECT_EQ(ads.RewardedAdUnitId, "u");
    EXPECT_EQ(ads.GameId, "g");
    EXPECT_EQ(ads.RewardedPlacement, "p");
}

}  // namespace
