// POST /Events: the game's analytics batches, kept per account in the events folder.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServerFixture.h"
#include "online/EventLog.h"
#include "online/EventUpload.h"
#include "server/EventArchive.h"
#include "tests/support/TempFolder.h"

namespace {

class EventsEndpointTest : public ServerTest {
protected:
    // The archive gets a subfolder of the temporary folder, and Kept() reads from the same path;
    // the two have to change together.
    RunningServer& StartWithEvents() {
        RecordServerOptions options;
        options.eventsFolder = (events.Path() / "events").string();
        return Start(std::move(options));
    }
    // What the server kept, once it has stopped (its writer drains on the way out).
    std::vector<nlohmann::json> Kept() {
        // Stops the server, so a test can call this only after its last request. A file that was
        // never created reads as no lines, just like an empty one.
        Stop();
        std::ifstream file(events.Path() / "events" / "events.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    TempFolder events;
};

// One event without the optional pair and one with both param and value, so both shapes pass
// through the server.
constexpr const char* kBatch =
    "{\"time\":\"2026-12-24T10:00:00.000Z\",\"event\":\"Start_Game\"}\n"
    "{\"time\":\"2026-12-24T10:00:05.000Z\",\"event\":\"Priest_Fail\",\"param\":\"Turn\",\"value\":\"7\"}\n";

TEST_P(EventsEndpointTest, ABatchIsKeptWithTheAccountAndTheTimeItArrived) {
    StartWithEvents();
    const Account player = Server().NewGuest();
    const auto answer = Server().PostForm("/Events", {{"ID", player.id}, {"Events", kBatch}}, player.token);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "OK");
    const std::vector<nlohmann::json> kept = Kept();
    ASSERT_EQ(kept.size(), 2u);
    // The account and the time of arrival are added by the server to each line; the event's own
    // time stays as the game sent it.
    EXPECT_EQ(kept[0]["account"], player.id);
    EXPECT_EQ(kept[0]["event"], "Start_Game");
    EXPECT_FALSE(kept[0].contains("param"));
    EXPECT_TRUE(kept[0]["received"].is_string());
    EXPECT_EQ(kept[1]["time"], "2026-12-24T10:00:05.000Z");
    EXPECT_EQ(kept[1]["param"], "Turn");
    EXPECT_EQ(kept[1]["value"], "7");
}

TEST_P(EventsEndpointTest, ABatchWithOneBadEventOrNoProofIsRefusedWhole) {
    StartWithEvents();
    const Account player = Server().NewGuest();
    const Account other = Server().NewGuest();
    struct Case {
        const char* name;
        httplib::Params form;
        std::string token;
        int status;
    };
    // Put in front of a bad event in two of the cases: if events were stored while the batch was
    // still being checked, this one would be found in the file at the end.
    const std::string good = "{\"time\":\"t\",\"event\":\"Start_Game\"}\n";
    for (const Case& c : {
             Case{"no token", {{"ID", player.id}, {"Events", kBatch}}, "", 401},
             Case{"another account's token", {{"ID", player.id}, {"Events", kBatch}}, other.token, 401},
             Case{"no Events field", {{"ID", player.id}}, player.token, 400},
             Case{"not JSON", {{"ID", player.id}, {"Events", good + "Start_Game\n"}}, player.token, 400},
             Case{"unknown key",
                  {{"ID", player.id}, {"Events", good + R"({"time":"t","event":"x","ip":"1"})"}},
                  player.token,
                  400},
             Case{"param without value",
                  {{"ID", player.id}, {"Events", R"({"time":"t","event":"x","param":"Turn"})"}},
                  player.token,
                  400},
             Case{"a number for a text",
                  {{"ID", player.id}, {"Events", R"({"time":"t","event":7})"}},
                  player.token,
                  400},
         }) {
        const auto answer = Server().PostForm("/Events", c.form, c.token);
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->status, c.status) << c.name << ": " << answer->body;
    }
    // Checked once after all seven cases, because Kept() stops the server that they share.
    EXPECT_TRUE(Kept().empty());
}

TEST_P(EventsEndpointTest, WithoutAnEventsFolderThereIsNoEndpoint) {
    Start();
    const Account player = Server().NewGuest();
    // The account, token and batch are all valid, so the 404 can only come from the missing folder
    // option.
    const auto answer = Server().PostForm("/Events", {{"ID", player.id}, {"Events", kBatch}}, player.token);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404);
}

TEST_P(EventsEndpointTest, TheGamesEventFileSendsItsBatchesAsTheSignedInAccount) {
    StartWithEvents();
    const Account player = Server().NewGuest();
    TempFolder data;
    {
        // Declared before the log, whose callback refers to it, so the log is destroyed first.
        // Both are gone before Kept() stops the server. The added slash checks that a base address
        // ending in one works too.
        EventUpload upload(Server().BaseUrl() + "/");
        EventLog log(data.Path());
        log.OnBatch([&upload](const std::vector<std::string>& lines) { upload.Send(lines); });
        log.Append("Start_Game", "", "");  // before the sign-in: only in the file
        // Ends the first batch while no account is set. Without it "Start_Game" could share a
        // batch with the later events and be sent along with them.
        log.Flush();
        EventUpload::SetAccount(player.id, player.token);
        log.Append("Priest_Start", "", "");
        log.Append("Start_Normal", "", "");
        // Hands the batch over while the account is still set. The account is static, so it is
        // forgotten afterwards to keep it out of other tests.
        log.Flush();
        EventUpload::ForgetAccount();
    }
    const std::vector<nlohmann::json> kept = Kept();
    // Two and not three: the event from before the sign-in was not sent later.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]["event"], "Priest_Start");
    EXPECT_EQ(kept[1]["event"], "Start_Normal");
    EXPECT_EQ(kept[1]["account"], player.id);
}

TEST(EventUploadTest, TheTokenGoesOnlyOverHttpsOrToThisMachine) {
    // The host has to match as a whole: "localhost.example.com" begins like the local name but is
    // another machine. The ftp case shows that a local host does not make up for a wrong scheme.
    for (const auto& [url, safe] :
         std::vector<std::pair<std::string, bool>>{{"https://records.example.com/Events", true},
                                                   {"http://127.0.0.1:8080/Events", true},
                                                   {"http://localhost/Events", true},
                                                   {"http://records.example.com/Events", false},
                                                   {"http://localhost.example.com/Events", false},
                                                   {"ftp://127.0.0.1/Events", false}}) {
        EXPECT_EQ(EventUpload::SafeToSendTo(url), safe) << url;
    }
}

TEST(EventArchiveTest, ABatchHoldsAtMostItsLimitOfEvents) {
    std::string batch;
    // Exactly the limit, which must still pass, with one line handed back for each event.
    for (size_t i = 0; i < EventArchive::kMaxEvents; ++i) batch += "{\"time\":\"t\",\"event\":\"Pay_Tax\"}\n";
    std::vector<std::string> lines;
    std::string error;
    EXPECT_TRUE(EventArchive::Check("a", batch, "now", lines, error)) << error;
    EXPECT_EQ(lines.size(), EventArchive::kMaxEvents);
    // One event over the limit. It has no line feed at its end and is counted all the same.
    batch += "{\"time\":\"t\",\"event\":\"Pay_Tax\"}";
    EXPECT_FALSE(EventArchive::Check("a", batch, "now", lines, error));
    EXPECT_NE(error.find("at most"), std::string::npos) << error;
}

// The events do not touch the record store beyond the account check, so one backend suffices.
INSTANTIATE_TEST_SUITE_P(Backends, EventsEndpointTest, ::testing::Values(Backend::Sqlite),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
