// The sign-in popup: which of its three faces shows, where closing leads, and how it looks
// (login-popup.png in the test folder of the build).

#include "presentation/LoginPopup.h"

#include <gtest/gtest.h>

#include "engine/ui/Application.h"
#include "online/AnalysticManager.h"
#include "tests/presentation/PopupBackdrop.h"

namespace {

// Drives the sign-in popup directly and checks which face is active and what closing sets off. The
// constructor puts a recorder in place of the global analytics service, so a test can compare the
// event names sent. The recorder captures the fixture, so the destructor must remove it before
// events is gone.
class LoginPopupTest : public ::testing::Test {
protected:
    LoginPopupTest() : app(PhoneScreen()), popup(app.GetCanvas().AddChild<LoginPopup>("LoginPopup")) {
        AnalysticManager::SetService([this](std::string_view event, std::string_view, std::string_view) {
            events.emplace_back(event);
        });
    }
    ~LoginPopupTest() override { AnalysticManager::SetService({}); }

    engine::Application app;
    LoginPopup& popup;
    std::vector<std::string> events;
};

TEST_F(LoginPopupTest, ShowsOneFaceAtATimeAndTheIdTokenButtonOnlyWhenConfigured) {
    EXPECT_FALSE(popup.IsOpen());
    popup.LoadingOpen();
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_TRUE(popup.LoadingObj().IsActive());
    EXPECT_FALSE(popup.LoginObj().IsActive());

    // Each opening call replaces the face shown before, with no Close in between. The argument
    // decides only about the id token button; the guest button shows here as well.
    popup.LoginOpen(false);
    EXPECT_FALSE(popup.LoadingObj().IsActive());
    EXPECT_TRUE(popup.LoginObj().IsActive());
    EXPECT_FALSE(popup.IdTokenButton().IsActive());
    EXPECT_TRUE(popup.GuestButton().IsActive());

    popup.LoginOpen(true);
    EXPECT_TRUE(popup.IdTokenButton().IsActive());
    // The request is carried out by the next frame, so the error can be read only after RunFrame.
    app.RequestScreenshot("login-popup.png");
    app.RunFrame();
    EXPECT_FALSE(app.ScreenshotError().has_value());

    popup.UnreachableOpen();
    EXPECT_TRUE(popup.UnreachableObj().IsActive());
    EXPECT_FALSE(popup.LoginObj().IsActive());
    app.RequestScreenshot("login-popup-unreachable.png");
    app.RunFrame();
}

TEST_F(LoginPopupTest, ClosingInvitesToTheTutorialFirstAndOtherwiseRefreshesTheQuests) {
    bool tutorialPlayed = false;
    int invitations = 0, questChecks = 0, questPopups = 0;
    engine::Scheduler scheduler;
    AccountService service;
    LoginManager manager(scheduler, service, popup, nullptr, {});
    // The callbacks read and count through references to the locals above, so the test can change
    // the tutorial answer between two closings.
    popup.Connect(manager, {[&] { return tutorialPlayed; }, [&] { ++invitations; },
                            [&] {
                                ++questChecks;
                                return true;
                            },
                            [&] { ++questPopups; }});

    popup.LoadingOpen();
    popup.Close();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(invitations, 1);
    EXPECT_EQ(events, std::vector<std::string>{"Tutorial_Open"});
    EXPECT_EQ(questChecks, 0) << "the quest popup does not open in the same step";

    // With the tutorial played, closing sends no second invitation. It runs the quest check
    // instead, and the quest popup follows as the check answers true.
    tutorialPlayed = true;
    popup.LoadingOpen();
    popup.Close();
    EXPECT_EQ(invitations, 1);
    EXPECT_EQ(questChecks, 1);
    EXPECT_EQ(questPopups, 1);
}

}  // namespace
