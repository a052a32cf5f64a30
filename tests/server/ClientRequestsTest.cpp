// The game's side of the record server: NetworkWWW and the four requests, first against a stand-in
// that answers whatever a case needs (odd line marks, errors), then against the real server.

#include <gtest/gtest.h>

#include <httplib.h>

#include <mutex>
#include <thread>

#include "ClientFrames.h"
#include "ServerFixture.h"
#include "online/LoginManager.h"
#include "online/NetworkWWW.h"
#include "persistence/ServerRecords.h"
#include "progression/PlayerDataJson.h"
#include "run/StageGameDataJson.h"
#include "server/FormFields.h"

namespace {

// Answers every POST with `answer` (and `status`), remembering what it was sent.
class StandInServer {
public:
    // The port is bound before the thread starts, so BaseUrl() already gives the final address
    // when the constructor returns and a test never has to wait for it.
    StandInServer() {
        // The pattern matches every path, so a request to a wrong script is still recorded and
        // shows up in LastPath(). The handler runs on the server's threads while the test reads
        // and sets the same members, hence the lock.
        http_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex_);
            paths_.push_back(request.path);
            bodies_.push_back(request.body);
            authorizations_.push_back(request.get_header_value("Authorization"));
            response.status = status_;
            response.set_content(answer_, "text/plain");
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
    }
    ~StandInServer() {
        // listen_after_bind() blocks its thread until the server is stopped, so stopping has to
        // come before the join; the other way round the destructor would hang.
        http_.stop();
        thread_.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Holds for the requests that follow, until the next call. Text and status change under one
    // lock, so no request can get the new text with the old status.
    void Answer(std::string text, int status = 200) {
        const std::lock_guard lock(mutex_);
        answer_ = std::move(text);
        status_ = status;
    }
    // Returns a copy made under the lock, so a later request cannot change it in the caller's
    // hands. With no request yet it is empty, as in the two methods below.
    std::string LastBody() {
        const std::lock_guard lock(mutex_);
        return bodies_.empty() ? "" : bodies_.back();
    }
    std::string LastPath() {
        const std::lock_guard lock(mutex_);
        return paths_.empty() ? "" : paths_.back();
    }
    std::string LastAuthorization() {
        const std::lock_guard lock(mutex_);
        return authorizations_.empty() ? "" : authorizations_.back();
    }

private:
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::string answer_ = "OK";
    int status_ = 200;
    std::vector<std::string> paths_, bodies_, authorizations_;
};

class ClientRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetworkWWW::Configure(standIn_.BaseUrl());
        LoginManager::ForgetUser();
    }
    // Both settings are static and outlive the fixture; left in place, the next test would inherit
    // a dead address or this test's account.
    void TearDown() override {
        NetworkWWW::Configure("");
        LoginManager::ForgetUser();
    }
    // Starts the request and runs frames until it has ended.
    void Run(engine::Task request) {
        // The request only advances while frames run, so this returns once the answer has been
        // handled, and the checks after it need no further waiting. A timeout fails the test but
        // leaves only this function: the caller's next lines still run.
        const engine::TaskHandle handle = frames_.Tasks().Start(owner_, std::move(request));
        ASSERT_TRUE(frames_.RunUntil([&] { return frames_.Tasks().IsDone(handle); }));
    }
    // Lists the names in the order sent, undecoded. For "ID=a&PlayerData=b" the first "&" is at 4,
    // so "ID" is taken and the next field starts at 5; there no "&" is found, the end becomes the
    // body's size, and the loop stops after "PlayerData". Each field has to carry its "=".
    std::vector<std::string> FieldNames(const std::string& body) {
        std::vector<std::string> names;
        for (size_t start = 0; start < body.size();) {
            const size_t end = std::min(body.find('&', start), body.size());
            names.push_back(body.substr(start, body.find('=', start) - start));
            start = end + 1;
        }
        return names;
    }

    // Members are destroyed in reverse order, so owner_ goes before the frames_ whose scheduler
    // runs its tasks.
    StandInServer standIn_;
    ClientFrames frames_;
    engine::TaskOwner owner_;
};

// Every value differs from a fresh profile, so a test can tell a loaded record from an untouched
// one: 40 experience for the Priest, and one clear each on Easy and Hard for the Adventurer.
PlayerData SampleProfile() {
    PlayerData profile;
    profile.PlusEXP(Job::Priest, 40);
    profile.StageClear(Job::Adventurer, StageDifficulty::Easy);
    profile.StageClear(Job::Adventurer, StageDifficulty::Hard);
    profile.TutorialFlag = true;
    return profile;
}

// A fresh run has a SpinCount of 0, so 12 shows that a load really replaced it.
StageGameData SampleRun() {
    StageGameData run;
    run.NowStageDifficulty = StageDifficulty::Hard;
    run.SpinCount = 12;
    run.AddHaveItem(std::make_shared<StageItemData>(Item::Pig));
    return run;
}

// The order of the fields is part of what is checked, which is why the raw body is split with
// FieldNames instead of only being looked up by name.
TEST_F(ClientRequestsTest, EachRequestSendsItsFieldsInOrderWithTheAccountsToken) {
    LoginManager::RememberUser("account-7", "secret-token");
    const PlayerData profile = SampleProfile();
    const StageGameData run = SampleRun();

    Run(server_records::SaveServerData(profile, run));
    EXPECT_EQ(standIn_.LastPath(), "/SavePlayerData.php");
    EXPECT_EQ(FieldNames(standIn_.LastBody()), (std::vector<std::string>{"ID", "PlayerData", "StageData"}));
    EXPECT_EQ(standIn_.LastAuthorization(), "Bearer secret-token");
    const std::optional<FormFields> save = FormFields::Parse(standIn_.LastBody());
    ASSERT_TRUE(save);
    EXPECT_EQ(*save->Find("ID"), "account-7");
    // Clear counts keyed by the difficulty's name, the run's difficulty as its number.
    const nlohmann::json sentProfile = nlohmann::json::parse(*save->Find("PlayerData"));
    // Comparing parsed JSON ignores the order of the keys and the spacing, which a comparison of
    // the texts would not.
    EXPECT_EQ(sentProfile["Adventurer_StageClearCount"], nlohmann::json::parse(R"({"Easy": 1, "Hard": 1})"));
    EXPECT_EQ(nlohmann::json::parse(*save->Find("StageData"))["NowStageDifficulty"], 2);

    Run(server_records::SaveClearData(run));
    EXPECT_EQ(standIn_.LastPath(), "/SaveClearData.php");
    EXPECT_EQ(FieldNames(standIn_.LastBody()), (std::vector<std::string>{"ID", "StageData", "GameVersion"}));
    EXPECT_EQ(*FormFields::Parse(standIn_.LastBody())->Find("GameVersion"), REELDEBT_VERSION);
    Run(server_records::SaveFailData(run));
    EXPECT_EQ(standIn_.LastPath(), "/SaveFailData.php");
    EXPECT_EQ(FieldNames(standIn_.LastBody()), (std::vector<std::string>{"ID", "StageData", "GameVersion"}));
}

// SetUp has already forgotten the user. The ID field is still sent, but no Authorization header
// is, and a missing header is recorded as an empty text.
TEST_F(ClientRequestsTest, WithoutAnAccountTheSavesStillGoOutUnderTheNoAccountText) {
    Run(server_records::SaveFailData(SampleRun()));
    const std::optional<FormFields> sent = FormFields::Parse(standIn_.LastBody());
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent->Find("ID"), LoginManager::NoAccountText);
    EXPECT_EQ(standIn_.LastAuthorization(), "");
}

TEST_F(ClientRequestsTest, TheLoadAnswerReplacesBothRecordsOnlyWhenItCarriesBoth) {
    const std::string profile = ToJson(SampleProfile()).dump();
    const std::string run = ToJson(SampleRun()).dump();
    struct Case {
        const char* what;
        std::string answer;
        int status;
        bool replaces;
    };
    // Each refused case breaks one thing and leaves the rest good. In the last one the body is
    // complete and only the status 500 is wrong; in the one before it the profile line is fine, so
    // applying the lines one by one would change the profile although the run is rejected.
    const Case cases[] = {
        {"three lines", "OK\n" + profile + "\n" + run, 200, true},
        {"lines marked <br>", "OK<br>" + profile + "<br>" + run, 200, true},
        {"a trailing line feed", "OK\n" + profile + "\n" + run + "\n", 200, true},
        {"a fourth line", "OK\n" + profile + "\n" + run + "\nmore", 200, true},
        {"only the two JSON lines", profile + "\n" + run, 200, false},
        {"nothing stored", "OK\nnull\nnull", 200, false},
        {"a profile line that is no JSON", "OK\n{oops\n" + run, 200, false},
        {"a run line that is not the record", "OK\n" + profile + "\n" + R"({"NowJob": 99})", 200, false},
        {"an HTTP error", "OK\n" + profile + "\n" + run, 500, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        standIn_.Answer(each.answer, each.status);
        // Fresh records for each case, so that values loaded by an earlier one cannot pass for
        // this one's.
        PlayerData liveProfile;
        StageGameData liveRun;
        std::vector<std::string> saved;
        int acts = 0;
        Run(server_records::LoadServerData(
            {liveProfile, liveRun, [&] { saved.push_back("run"); }, [&] { saved.push_back("profile"); }},
            [&] { ++acts; }));
        // The final callback runs exactly once whether the load succeeded or not, so whoever waits
        // on it is not left hanging by an error.
        EXPECT_EQ(acts, 1);
        if (each.replaces) {
            // Each record's save callback runs once, the run's before the profile's.
            EXPECT_EQ(saved, (std::vector<std::string>{"run", "profile"}));
            EXPECT_EQ(liveProfile.GetJobExperience(Job::Priest), 40);
            EXPECT_EQ(liveRun.SpinCount, 12);
            EXPECT_EQ(liveRun.NowStageDifficulty, StageDifficulty::Hard);
        } else {
            EXPECT_TRUE(saved.empty());
            EXPECT_EQ(liveRun.SpinCount, 0);
            EXPECT_EQ(liveProfile.GetJobExperience(Job::Priest), 0);
        }
    }
}

TEST_F(ClientRequestsTest, AComponentGoneBeforeTheAnswerDropsIt) {
    standIn_.Answer("OK\nnull\nnull");
    int acts = 0;
    PlayerData profile;
    StageGameData run;
    {
        // The owner ends with this block, before RunFrames gives the answer time to arrive. The
        // two records are declared outside, so they outlive the request that refers to them.
        engine::TaskOwner shortLived;
        frames_.Tasks().Start(shortLived,
                              server_records::LoadServerData({profile, run, {}, {}}, [&] { ++acts; }));
    }
    frames_.RunFrames(500);  // long enough for the answer to have arrived
    EXPECT_EQ(acts, 0);
}

// The whole round trip on the real server: saved by one session, loaded back by another.
TEST(ClientAgainstServer, RecordsSavedByTheGameLoadBackIntoAFreshProfileAndRun) {
    // Declared before the server so that it is destroyed after it: the database file must not
    // vanish under a running server.
    TempFolder folder;
    RunningServer server("sqlite:" + (folder.Path() / "records.db").string());
    const Account account = server.NewGuest();
    NetworkWWW::Configure(server.BaseUrl());
    LoginManager::RememberUser(account.id, account.token);
    ClientFrames frames;
    engine::TaskOwner owner;
    const auto run = [&](engine::Task request) {
        const engine::TaskHandle handle = frames.Tasks().Start(owner, std::move(request));
        ASSERT_TRUE(frames.RunUntil([&] { return frames.Tasks().IsDone(handle); }));
    };

    run(server_records::SaveServerData(SampleProfile(), SampleRun()));
    run(server_records::SaveClearData(SampleRun()));
    // Only SaveClearData adds a finished run; SaveServerData before it stores the latest records
    // and leaves this count alone.
    EXPECT_EQ(server.Store().CountRuns(account.id, RunOutcome::Clear), 1);

    PlayerData profile;
    StageGameData stage;
    int saves = 0;
    run(server_records::LoadServerData({profile, stage, [&] { ++saves; }, [&] { ++saves; }}, {}));
    // One save for each of the two records.
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(profile.GetJobExperience(Job::Priest), 40);
    EXPECT_TRUE(profile.Get_StageClearFlag(Job::Adventurer, StageDifficulty::Hard));
    // An ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(stage.HaveItems.size(), 1u);
    EXPECT_EQ(stage.HaveItems[0]->item, Item::Pig);

    // This test does not use the fixture, so it has to reset the static address and account
    // itself.
    NetworkWWW::Configure("");
    LoginManager::ForgetUser();
}

}  // namespace
