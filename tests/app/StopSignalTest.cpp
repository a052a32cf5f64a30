// The game binary ends on SIGTERM (a desktop's logout) and SIGINT (a terminal's Ctrl-C) the way
// it ends on its own: exit status 0, and the profile it writes on the way out is on disk.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Whether the process has its own handler for `signal` (the SigCgt mask of /proc): from then on
// the signal reaches the game instead of killing it outright.
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1u;
    }
    return false;
}

class GameProcess {
public:
    explicit GameProcess(std::vector<std::string> args) {
        args.insert(args.begin(), REELDEBT_GAME_BINARY);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    }
    ~GameProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // The exit status once the process has ended within `limit`; nullopt when it still runs or
    // was ended by a signal.
    std::optional<int> WaitFor(std::chrono::seconds limit) {
        const auto until = Clock::now() + limit;
        while (Clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                if (WIFEXITED(status)) return WEXITSTATUS(status);
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = -1;
};

struct StopCase {
    const char* name;
    int signal;
};
// The case's name where test output shows its parameter.
void PrintTo(const StopCase& stop, std::ostream* out) {
    *out << stop.name;
}

class StopSignalTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignalTest, EndsTheGameCleanlyAndWritesTheProfile) {
    const fs::path saves =
        fs::temp_directory_path() / ("reeldebt-stop-" + std::to_string(getpid()) + "-" + GetParam().name);
    fs::remove_all(saves);
    GameProcess game({"--offscreen", "--data-dir=" + saves.string()});
    ASSERT_GT(game.Pid(), 0) << "cannot start " << REELDEBT_GAME_BINARY;

    // Running: the handlers are in place and the title has opened the save folder.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline &&
           !(Catches(game.Pid(), GetParam().signal) && fs::is_directory(saves / "Data")))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::is_directory(saves / "Data")) << "the game did not reach its title screen";

    const auto sent = Clock::now();
    kill(game.Pid(), GetParam().signal);
    const std::optional<int> status = game.WaitFor(std::chrono::seconds(20));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);

    ASSERT_TRUE(status.has_value()) << "still running, or killed by the signal, after " << took.count()
                                    << " ms";
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(fs::exists(saves / "Data" / "PlayerData")) << "the profile was not written on the way out";
    RecordProperty("milliseconds_to_end", static_cast<int>(took.count()));
    fs::remove_all(saves);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         ::testing::Values(StopCase{"SIGTERM", SIGTERM}, StopCase{"SIGINT", SIGINT}),
                         [](const ::testing::TestParamInfo<StopCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
