// Opening a window where there is no display: a clear refusal instead of a window nobody sees.

#include "engine/media/Media.h"
#include "engine/media/WindowScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

using namespace engine;

namespace {

// A video driver, the value of SDL_VIDEODRIVER and whether that pair has to be refused. The name
// ends up in the test's name, so it must be unique and hold only letters, digits and underscores.
struct FallbackCase {
    const char* name;
    const char* driver;
    const char* requested;
    bool unseen;
};

// GoogleTest finds this by its argument type and uses it in failure messages; without it a case
// would be printed as raw bytes.
void PrintTo(const FallbackCase& c, std::ostream* out) {
    *out << c.driver << " with SDL_VIDEODRIVER=\"" << c.requested << "\"";
}

class UnseenFallbackTest : public testing::TestWithParam<FallbackCase> {};

// Keeps one environment variable for the test's length and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, because the pointer from getenv may not survive setenv. If the
        // variable was not set, old_ stays empty and the destructor removes the variable again.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST_P(UnseenFallbackTest, RefusesOnlyDriversNobodyAskedFor) {
    const FallbackCase& c = GetParam();
    // The request is a comma-separated list compared by whole names: "x11,offscreen" asks for
    // offscreen, but "dummyx" does not ask for dummy.
    EXPECT_EQ(IsUnseenFallbackDriver(c.driver, c.requested), c.unseen);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, UnseenFallbackTest,
    testing::Values(FallbackCase{"X11Display", "x11", "", false},
                    FallbackCase{"WaylandDisplay", "wayland", "", false},
                    FallbackCase{"OffscreenFallback", "offscreen", "", true},
                    FallbackCase{"DummyFallback", "dummy", "", true},
                    FallbackCase{"OffscreenAskedFor", "offscreen", "offscreen", false},
                    FallbackCase{"OffscreenInAList", "offscreen", "x11,offscreen", false},
                    FallbackCase{"OtherDriverAskedFor", "offscreen", "wayland,x11", true},
                    FallbackCase{"NamesMustMatchWhole", "dummy", "dummyx", true}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST(WindowScreenTest, NoDisplayIsACleanErrorThatPointsToOffscreen) {
    // A driver name that SDL does not know makes the window fail on machines with a display as
    // well.
    const ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    MediaConfig config;
    config.offscreen = false;
    config.audio = false;
    try {
        Media media(config);
        FAIL() << "a window opened on a driver that does not exist";
    } catch (const std::exception& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("no display"), std::string::npos) << message;
        EXPECT_NE(message.find("--offscreen"), std::string::npos) << message;
    }
    // The failure left SDL usable: an offscreen screen still opens.
    MediaConfig offscreen;
    // The variable still names the unknown driver here, so the offscreen screen has to open in
    // spite of it.
    offscreen.offscreen = true;
    offscreen.audio = false;
    EXPECT_NO_THROW(Media{offscreen});
}
