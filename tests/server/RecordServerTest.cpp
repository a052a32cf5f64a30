// The record endpoints and guest accounts, against the real server on each backend.

#include <gtest/gtest.h>

#include <string>

#include "ServerFixture.h"
#include "run/StageGameDataJson.h"

namespace {

// A run as the game writes it, and the same kind of text with its members in another order and
// spacing: the server must hand back exactly what it was given.
std::string SampleStageData() {
    // Builds the larger of the two stage records. dump() without an indent keeps the text on one
    // line, which a saved record must be.
    StageGameData run;
    run.NowJob = Job::Priest;
    run.NowStageDifficulty = StageDifficulty::Hard;
    run.GameMoney = 120;
    run.SpinCount = 7;
    // A long run: more than the 8 KiB that some HTTP libraries allow a form body by default.
    for (int i = 0; i < 80; ++i)
        run.AddHaveItem(std::make_shared<StageItemData>(i % 2 ? Item::Pig : Item::Slime));
    run.AddHaveTreasure(std::make_shared<StageTreasureData>(Treasure::Bandits));
    return ToJson(run).dump();
}
// The members are not in alphabetical order and the spacing is uneven. A server that parsed this
// and wrote it out again with nlohmann::json would answer
// {"GameMoney":-5,"NowStageDifficulty":1,"SpinCount":3} and fail the comparison.
const std::string kOddlySpacedStage = R"({ "SpinCount" : 3 ,"GameMoney":-5,  "NowStageDifficulty": 1})";
const std::string kPlayerData =
    R"({"JobExperience":{"Priest":40},"Adventurer_StageClearCount":{"Easy":2,"Normal":1},"TutorialFlag":true})";

class RecordServerTest : public ServerTest {};

// Two sign-ins in a row must not share an id or a token. Start() comes first here and in the other
// tests, because Server() dereferences a pointer that stays null until then.
TEST_P(RecordServerTest, GuestSignInGivesADistinctAccountAndLongRandomToken) {
    Start();
    const Account first = Server().NewGuest();
    const Account second = Server().NewGuest();
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(first.token, second.token);
    // A base64 character carries 6 bits: 22 of them hold 132, while 21 would hold 126 and fall
    // short.
    EXPECT_GE(first.token.size(), 22u);  // at least 128 bits in base64
    EXPECT_EQ(first.id.size(), 32u);
}

// Follows one account from nothing saved through two saves and a restart. The token issued before
// the restart is used after it as well, so the account must persist along with its records.
TEST_P(RecordServerTest, SavedRecordsLoadBackByteForByteAndSurviveARestart) {
    Start();
    const Account account = Server().NewGuest();
    // Calls Server() anew on each use, so the same lambda reaches the new server after the restart
    // instead of holding on to the old one.
    const auto load = [&] {
        return Server().PostForm("/LoadPlayerData.php", {{"ID", account.id}}, account.token);
    };

    httplib::Result nothing = load();
    ASSERT_TRUE(nothing);
    EXPECT_EQ(nothing->status, 200);
    // The answer has three lines: the result, the player data and the stage data. A record that
    // was not saved yet is the word null, so it can be told from an empty object.
    EXPECT_EQ(nothing->body, "OK\nnull\nnull");

    httplib::Result saved = Server().PostForm(
        "/SavePlayerData.php",
        {{"ID", account.id}, {"PlayerData", kPlayerData}, {"StageData", kOddlySpacedStage}}, account.token);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200) << saved->body;
    EXPECT_EQ(load()->body, "OK\n" + kPlayerData + "\n" + kOddlySpacedStage);

    // The latest save replaces the one before.
    const std::string stage = SampleStageData();
    // If the sample shrank to 8 KiB or less, the save below would no longer test a large form
    // body.
    ASSERT_GT(stage.size(), 8192u);
    Server().PostForm("/SavePlayerData.php",
                      {{"ID", account.id}, {"PlayerData", kPlayerData}, {"StageData", stage}}, account.token);
    // Start() destroys the running server before it opens the next, so what load() returns below
    // has to come from the database and not from memory.
    Start();  // a new server process on the same database
    EXPECT_EQ(load()->body, "OK\n" + kPlayerData + "\n" + stage);
}

TEST_P(RecordServerTest, ClearAndFailReportsAppendToTheHistory) {
    Start();
    const Account account = Server().NewGuest();
    const httplib::Params report = {
        {"ID", account.id}, {"StageData", SampleStageData()}, {"GameVersion", "0.1.0"}};
    // The two reports are identical, yet the count below must be 2: a repeated report is another
    // run, not a duplicate to drop.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Server().PostForm("/SaveClearData.php", report, account.token)->status, 200);
    const httplib::Result failed = Server().PostForm("/SaveFailData.php", report, account.token);
    EXPECT_EQ(failed->status, 200);
    EXPECT_EQ(failed->body, "OK");
    EXPECT_EQ(Server().Store().CountRuns(account.id, RunOutcome::Clear), 2);
    EXPECT_EQ(Server().Store().CountRuns(account.id, RunOutcome::Fail), 1);
    // The history is not the latest record.
    EXPECT_EQ(Server().PostForm("/LoadPlayerData.php", {{"ID", account.id}}, account.token)->body,
              "OK\nnull\nnull");
    // A version label may be any UTF-8 text on one line.
    const httplib::Params korean = {
        {"ID", account.id}, {"StageData", SampleStageData()}, {"GameVersion", "0.1.0 베타 🎰"}};
    EXPECT_EQ(Server().PostForm("/SaveFailData.php", korean, account.token)->status, 200);
    EXPECT_EQ(Server().Store().CountRuns(account.id, RunOutcome::Fail), 2);
}

// Tries three wrong credentials on four endpoints, 12 requests in all, then checks with the right
// token that the owner's records are as they were.
TEST_P(RecordServerTest, ARequestWithoutTheAccountsTokenIsRefusedAndChangesNothing) {
    Start();
    const Account owner = Server().NewGuest();
    const Account other = Server().NewGuest();
    const httplib::Params save = {
        {"ID", owner.id}, {"PlayerData", kPlayerData}, {"StageData", kOddlySpacedStage}};
    ASSERT_EQ(Server().PostForm("/SavePlayerData.php", save, owner.token)->status, 200);

    // Both forms carry the fields their endpoints require, so a 401 comes from the token and not
    // from a missing field.
    const httplib::Params overwrite = {{"ID", owner.id}, {"PlayerData", "{}"}, {"StageData", "{}"}};
    const httplib::Params report = {{"ID", owner.id}, {"StageData", "{}"}, {"GameVersion", "1"}};
    std::string forged = owner.token;
    // Changes just the last character, to A or, if it is already A, to B. The forged token keeps
    // its length, so comparing lengths or a prefix would not catch it.
    forged.back() = forged.back() == 'A' ? 'B' : 'A';
    struct Case {
        const char* what;
        std::string token;
    };
    // PostForm sends no Authorization header for an empty token, so the first case is a request
    // without credentials.
    for (const Case& attempt :
         {Case{"no token", ""}, Case{"forged token", forged}, Case{"another account's token", other.token}}) {
        SCOPED_TRACE(attempt.what);
        for (const char* path :
             {"/SavePlayerData.php", "/SaveClearData.php", "/SaveFailData.php", "/LoadPlayerData.php"}) {
            const bool savesLatest = std::string(path) == "/SavePlayerData.php";
            const httplib::Result result =
                Server().PostForm(path, savesLatest ? overwrite : report, attempt.token);
            ASSERT_TRUE(result);
            EXPECT_EQ(result->status, 401) << path;
            EXPECT_EQ(result->get_header_value("WWW-Authenticate"), "Bearer");
            EXPECT_EQ(result->body.find(kPlayerData), std::string::npos)
                << "a refused load answered the records";
        }
    }
    EXPECT_EQ(Server().PostForm("/LoadPlayerData.php", {{"ID", owner.id}}, owner.token)->body,
              "OK\n" + kPlayerData + "\n" + kOddlySpacedStage);
    EXPECT_EQ(Server().Store().CountRuns(owner.id, RunOutcome::Clear), 0);
    EXPECT_EQ(Server().Store().CountRuns(owner.id, RunOutcome::Fail), 0);
}

// Each row is sent with the account's valid token, so the refusal has to come from the form
// itself. The account has nothing saved beforehand, which makes a record stored by mistake visible
// at the end.
TEST_P(RecordServerTest, BadInputIsRefusedWithAClearClientErrorAndStoresNothing) {
    Start();
    const Account account = Server().NewGuest();
    const std::string stage = SampleStageData();
    struct Case {
        const char* what;
        const char* path;
        httplib::Params form;
        int status;
    };
    // Some values sit right at a rule's edge: 4294967296 is 2^32, one above the largest unsigned
    // 32-bit value. A line feed inside a record would break the load answer, which gives each
    // record one line. The bytes ED A0 80 decode to U+D800, a surrogate.
    const Case cases[] = {
        {"missing ID", "/SavePlayerData.php", {{"PlayerData", kPlayerData}, {"StageData", stage}}, 400},
        {"missing StageData", "/SavePlayerData.php", {{"ID", account.id}, {"PlayerData", kPlayerData}}, 400},
        {"missing GameVersion", "/SaveClearData.php", {{"ID", account.id}, {"StageData", stage}}, 400},
        {"not JSON",
         "/SavePlayerData.php",
         {{"ID", account.id}, {"PlayerData", "{oops"}, {"StageData", stage}},
         400},
        {"JSON but no object",
         "/SaveFailData.php",
         {{"ID", account.id}, {"StageData", "[1]"}, {"GameVersion", "1"}},
         400},
        {"null run",
         "/SavePlayerData.php",
         {{"ID", account.id}, {"PlayerData", kPlayerData}, {"StageData", "null"}},
         400},
        {"wrong member type",
         "/SaveClearData.php",
         {{"ID", account.id}, {"StageData", R"({"GameMoney":"lots"})"}, {"GameVersion", "1"}},
         400},
        {"profile member of the wrong type",
         "/SavePlayerData.php",
         {{"ID", account.id}, {"PlayerData", R"({"TutorialFlag":3})"}, {"StageData", stage}},
         400},
        {"clear count of a difficulty that does not exist",
         "/SavePlayerData.php",
         {{"ID", account.id},
          {"PlayerData", R"({"Priest_StageClearCount":{"Extreme":1}})"},
          {"StageData", stage}},
         400},
        {"number out of range",
         "/SaveClearData.php",
         {{"ID", account.id}, {"StageData", R"({"SpinCount":4294967296})"}, {"GameVersion", "1"}},
         400},
        {"enumeration value that does not exist",
         "/SaveFailData.php",
         {{"ID", account.id}, {"StageData", R"({"HaveItems":[{"item":999999}]})"}, {"GameVersion", "1"}},
         400},
        {"record over two lines",
         "/SavePlayerData.php",
         {{"ID", account.id}, {"PlayerData", kPlayerData}, {"StageData", "{\n\"SpinCount\":1}"}},
         400},
        {"record holding the line mark",
         "/SavePlayerData.php",
         {{"ID", account.id}, {"PlayerData", R"({"x":"<br>"})"}, {"StageData", stage}},
         400},
        {"game version with a line feed",
         "/SaveClearData.php",
         {{"ID", account.id}, {"StageData", stage}, {"GameVersion", "1\n2"}},
         400},
        // Not UTF-8 though every byte looks like part of a sequence: an overlong NUL and a lone
        // surrogate (PostgreSQL would refuse either as text, failing the request as the server's).
        {"game version with an overlong sequence",
         "/SaveClearData.php",
         {{"ID", account.id}, {"StageData", stage}, {"GameVersion", "1\xC0\x80"}},
         400},
        {"game version with a surrogate",
         "/SaveFailData.php",
         {{"ID", account.id}, {"StageData", stage}, {"GameVersion", "1\xED\xA0\x80"}},
         400},
    };
    for (const Case& bad : cases) {
        const httplib::Result result = Server().PostForm(bad.path, bad.form, account.token);
        ASSERT_TRUE(result) << bad.what;
        EXPECT_EQ(result->status, bad.status) << bad.what << ": " << result->body;
        EXPECT_FALSE(result->body.empty()) << bad.what;
    }
    // Some rows pair a bad record with a good one, such as {oops beside a valid run. The null
    // lines show that the good half was not stored either.
    EXPECT_EQ(Server().PostForm("/LoadPlayerData.php", {{"ID", account.id}}, account.token)->body,
              "OK\nnull\nnull");
    EXPECT_EQ(Server().Store().CountRuns(account.id, RunOutcome::Clear), 0);
    EXPECT_EQ(Server().Store().CountRuns(account.id, RunOutcome::Fail), 0);
}

// Covers refusals that depend on method, path, content type, encoding or size. One client sends
// them in turn, so a refusal must also leave the server able to answer the next request.
TEST_P(RecordServerTest, WrongMethodsTypesAndSizesGetTheirStatus) {
    Start();
    const Account account = Server().NewGuest();
    httplib::Client client = Server().Client();
    const httplib::Headers auth = {{"Authorization", "Bearer " + account.token}};

    const httplib::Result get = client.Get("/SavePlayerData.php", auth);
    EXPECT_EQ(get->status, 405);
    EXPECT_EQ(get->get_header_value("Allow"), "POST");
    EXPECT_EQ(client.Delete("/LoadPlayerData.php", auth)->status, 405);
    EXPECT_EQ(client.Post("/healthz")->status, 405);
    EXPECT_EQ(client.Post("/NoSuchThing.php", auth, "", "text/plain")->status, 404);
    EXPECT_EQ(client.Post("/LoadPlayerData.php", auth, R"({"ID":"x"})", "application/json")->status, 415);
    // %zz is no percent escape, since z is not a hex digit, and the doubled ID below is ambiguous.
    // Both count as malformed requests, hence 400 although neither names the token's account.
    EXPECT_EQ(client.Post("/LoadPlayerData.php", auth, "ID=%zz", "application/x-www-form-urlencoded")->status,
              400);
    EXPECT_EQ(
        client.Post("/LoadPlayerData.php", auth, "ID=a&ID=b", "application/x-www-form-urlencoded")->status,
        400);

    // Over 1 MiB: refused before the body is read, whether its length is announced or not.
    const std::string huge = "ID=" + account.id + "&PlayerData=" + std::string(1 << 20, 'a');
    EXPECT_EQ(client.Post("/SavePlayerData.php", auth, huge, "application/x-www-form-urlencoded")->status,
              413);
    size_t sent = 0;
    const httplib::Result chunked = client.Post(
        "/SavePlayerData.php", auth,
        [&](size_t, httplib::DataSink& sink) {
            if (sent >= huge.size()) {
                sink.done();
                return true;
            }
            // Sixteen pieces of 65536 bytes cover 1048576, and min() cuts the seventeenth to the
            // 47 left over, if the sending gets that far.
            const size_t piece = std::min<size_t>(64 * 1024, huge.size() - sent);
            sink.write(huge.data() + sent, piece);
            sent += piece;
            return true;
        },
        "application/x-www-form-urlencoded");
    ASSERT_TRUE(chunked);
    EXPECT_EQ(chunked->status, 413);

    EXPECT_EQ(client.Get("/healthz")->body, "ok");
}

// Runs the suite once per backend. The lambda supplies the last part of the test name, where
// GoogleTest accepts just letters, digits and underscores and wants no two alike.
INSTANTIATE_TEST_SUITE_P(Backends, RecordServerTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
