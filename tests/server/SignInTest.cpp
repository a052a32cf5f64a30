// The sign-in flow of the intro against the real server: the waiting popup, the buttons, the
// guest account kept on the device, the finish step that fetches the records on a new device,
// and the way on when the server cannot be reached.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "ClientFrames.h"
#include "ServerFixture.h"
#include "online/AnalysticManager.h"
#include "online/LoginManager.h"
#include "online/NetworkWWW.h"
#include "persistence/ServerRecords.h"
#include "progression/PlayerData.h"
#include "run/StageGameData.h"

namespace {

// What the flow showed, in order.
class RecordingPopup : public ILoginPopup {
public:
    void LoadingOpen() override { shown.push_back("waiting"); }
    void LoginOpen(bool idTokenButton) override { shown.push_back(idTokenButton ? "buttons+id" : "buttons"); }
    void UnreachableOpen() override { shown.push_back("unreachable"); }
    void Close() override { shown.push_back("closed"); }
    std::string Last() const { return shown.empty() ? "" : shown.back(); }

    std::vector<std::string> shown;
};

// Drives the client side frame by frame against a server on SQLite in the same process. Login,
// network and analytics settings are static and outlive a test, so both SetUp and TearDown reset
// them.
class SignInTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetworkWWW::Configure(server_.BaseUrl());
        LoginManager::ForgetUser();
        // False stands for an intro that has not run yet in this process. Left true by an earlier
        // test, it would make Initial() skip the popup.
        LoginManager::InitialFlag() = false;
        AnalysticManager::SetService([this](std::string_view event, std::string_view, std::string_view) {
            events_.emplace_back(event);
        });
    }
    void TearDown() override {
        // The service set in SetUp captured this, so it has to be cleared before the fixture is
        // destroyed.
        AnalysticManager::SetService({});
        NetworkWWW::Configure("");
        LoginManager::ForgetUser();
        LoginManager::InitialFlag() = false;
    }
    // A start of the game on a device whose data directory is `device`.
    std::unique_ptr<LoginManager> StartOn(const std::filesystem::path& device, LoginManager::Steps steps) {
        service_ = std::make_unique<AccountService>(device / "Account");
        // Empties the record of what was shown, so a second start is judged by its own states.
        popup_ = RecordingPopup();
        return std::make_unique<LoginManager>(frames_.Tasks(), *service_, popup_, nullptr, std::move(steps));
    }
    bool RunUntilShown(LoginManager& manager, const std::string& state) {
        // Compares with the latest state alone; one that has already been replaced does not count.
        return frames_.RunUntil([&] { return popup_.Last() == state; }, [&] { manager.Update(); });
    }

    TempFolder folder_;
    // The initializer uses folder_, so folder_ must be declared first. Destruction runs the other
    // way round, and the server stops before its folder object goes.
    RunningServer server_{"sqlite:" + (folder_.Path() / "records.db").string()};
    ClientFrames frames_;
    std::unique_ptr<AccountService> service_;
    RecordingPopup popup_;
    std::vector<std::string> events_;
};

// A device that has its profile already: loadLocalProfile answers true, so no records need
// fetching, and the other steps stay unset.
LoginManager::Steps LocalProfileFound() {
    LoginManager::Steps steps;
    steps.loadLocalProfile = [] { return true; };
    return steps;
}

TEST_F(SignInTest, FirstStartOffersTheButtonsAndTheGuestButtonSignsInAndKeepsTheAccount) {
    const std::filesystem::path device = folder_.Path() / "device";
    std::unique_ptr<LoginManager> manager = StartOn(device, LocalProfileFound());
    manager->Initial();
    // The waiting popup is up as soon as Initial() returns, before a frame has run.
    EXPECT_EQ(popup_.shown, std::vector<std::string>{"waiting"});
    ASSERT_TRUE(RunUntilShown(*manager, "buttons"));
    EXPECT_EQ(LoginManager::GetUserID(), LoginManager::NoAccountText);

    manager->SignIn_Guest();
    ASSERT_TRUE(RunUntilShown(*manager, "closed"));
    EXPECT_EQ(popup_.shown, (std::vector<std::string>{"waiting", "buttons", "closed"}));
    const std::string id = LoginManager::GetUserID();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(events_, std::vector<std::string>{"Login_Success"});

    // The account is kept for the user alone.
    struct stat info {};
    ASSERT_EQ(stat((device / "Account").c_str(), &info), 0);
    // Masking with 0777 leaves the permission bits; 0600 is read and write for the owner and
    // nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Entering the intro again in the same process: no popup, only the quest check.
    int questChecks = 0;
    LoginManager::Steps again;
    again.refreshQuests = [&] { return ++questChecks > 0; };
    int questPopups = 0;
    again.openQuestPopup = [&] { ++questPopups; };
    RecordingPopup unused;
    LoginManager reentered(frames_.Tasks(), *service_, unused, nullptr, again);
    // InitialFlag() was not reset, so this counts as coming back to the intro. No frame runs
    // before the checks, so the quest check and its popup must happen inside Initial().
    reentered.Initial();
    EXPECT_TRUE(unused.shown.empty());
    EXPECT_EQ(questChecks, 1);
    EXPECT_EQ(questPopups, 1);

    // The next start of the game finds the account signed in and never shows the buttons.
    LoginManager::ForgetUser();
    LoginManager::InitialFlag() = false;
    events_.clear();
    std::unique_ptr<LoginManager> secondStart = StartOn(device, LocalProfileFound());
    secondStart->Initial();
    ASSERT_TRUE(RunUntilShown(*secondStart, "closed"));
    EXPECT_EQ(popup_.shown, (std::vector<std::string>{"waiting", "closed"}));
    EXPECT_EQ(LoginManager::GetUserID(), id);
    EXPECT_EQ(events_, std::vector<std::string>{"Login_Success"});
}

// Puts an account with records on the server, then starts on a device that knows the account but
// has no profile, and checks the order in which things arrive.
TEST_F(SignInTest, ANewDeviceWithoutALocalProfileGetsTheRecordsBeforeThePopupCloses) {
    // The account exists and has records on the server.
    const Account account = server_.NewGuest();
    PlayerData saved;
    saved.PlusEXP(Job::Magician, 75);
    saved.TutorialFlag = true;
    StageGameData savedRun;
    savedRun.SpinCount = 9;
    // SaveServerData is given no account, so the user it saves for has to be remembered first.
    LoginManager::RememberUser(account.id, account.token);
    engine::TaskOwner owner;
    const engine::TaskHandle save =
        frames_.Tasks().Start(owner, server_records::SaveServerData(saved, savedRun));
    // The save has to finish before the user is forgotten and the flow loads the records.
    ASSERT_TRUE(frames_.RunUntil([&] { return frames_.Tasks().IsDone(save); }));
    LoginManager::ForgetUser();

    // The new device holds the account (its credentials) but no local profile.
    const std::filesystem::path device = folder_.Path() / "new-device";
    std::filesystem::create_directories(device);
    // Writes the file that StartOn() points the AccountService at, with the server address beside
    // the credentials.
    ASSERT_TRUE(WritePrivateFile(
        device / "Account",
        nlohmann::json{{"server", server_.BaseUrl()}, {"id", account.id}, {"token", account.token}}.dump()));
    PlayerData profile;
    StageGameData run;
    std::vector<std::string> steps;
    LoginManager::Steps newDevice;
    newDevice.loadLocalProfile = [&] {
        steps.push_back("local profile missing");
        // False sends the flow on to loadServerData.
        return false;
    };
    newDevice.loadServerData = [&](engine::Scheduler& loop, engine::TaskOwner& component,
                                   std::function<void()> after) {
        // The callback copies after, because the task runs on when this function has returned;
        // steps can be a reference, since the vector lives in the test body. Calling after() hands
        // control back to the flow.
        loop.Start(component,
                   server_records::LoadServerData({profile, run, [&] { steps.push_back("run saved"); },
                                                   [&] { steps.push_back("profile saved"); }},
                                                  [&steps, after] {
                                                      steps.push_back("popup closes");
                                                      after();
                                                  }));
    };
    std::unique_ptr<LoginManager> manager = StartOn(device, newDevice);
    manager->Initial();
    ASSERT_TRUE(RunUntilShown(*manager, "closed"));
    EXPECT_EQ(popup_.shown, (std::vector<std::string>{"waiting", "closed"}));
    // The popup closes last, when both records are in place; closing sooner would let the player
    // in without them.
    EXPECT_EQ(steps, (std::vector<std::string>{"local profile missing", "run saved", "profile saved",
                                               "popup closes"}));
    EXPECT_EQ(profile.GetJobExperience(Job::Magician), 75);
    EXPECT_EQ(run.SpinCount, 9);
    EXPECT_EQ(events_, std::vector<std::string>{"Login_Success"});
}

TEST_F(SignInTest, AnUnreachableServerOffersRetryAndPlayingOffline) {
    NetworkWWW::Configure("http://127.0.0.1:1");  // nothing listens there
    std::unique_ptr<LoginManager> manager = StartOn(folder_.Path() / "device", LocalProfileFound());
    manager->Initial();
    ASSERT_TRUE(RunUntilShown(*manager, "unreachable"));

    NetworkWWW::Configure(server_.BaseUrl());  // the server is back
    // Retry() itself puts the waiting popup back, so no frame is needed before the next check.
    manager->Retry();
    EXPECT_EQ(popup_.Last(), "waiting");
    ASSERT_TRUE(RunUntilShown(*manager, "buttons"));

    NetworkWWW::Configure("http://127.0.0.1:1");
    manager->SignIn_Guest();  // and gone again while signing in
    ASSERT_TRUE(RunUntilShown(*manager, "unreachable"));
    // Playing offline closes the popup at once. It leaves no user id and reports no Login_Success,
    // since no sign-in succeeded in this test.
    manager->PlayOffline();
    EXPECT_EQ(popup_.Last(), "closed");
    EXPECT_EQ(LoginManager::GetUserID(), LoginManager::NoAccountText);
    EXPECT_TRUE(events_.empty());
}

TEST_F(SignInTest, WithoutAServerTheGameGoesOnOfflineAtOnce) {
    // An empty address means that no server is set. The flow then closes the popup without
    // offering a retry, unlike with an address where nothing answers.
    NetworkWWW::Configure("");
    std::unique_ptr<LoginManager> manager = StartOn(folder_.Path() / "device", LocalProfileFound());
    manager->Initial();
    ASSERT_TRUE(RunUntilShown(*manager, "closed"));
    EXPECT_EQ(popup_.shown, (std::vector<std::string>{"waiting", "closed"}));
}

}  // namespace
