// The reeldebt-server binary itself: its help, its start-up line, and a graceful stop on SIGTERM
// that still answers the request in flight.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

// The binary with the given arguments, its standard output on a pipe.
class ServerProcess {
public:
    // Starts the binary with its output on a pipe. argv holds pointers into args, a by-value copy
    // that lives until the spawn is done, and ends with the null pointer that posix_spawn
    // requires.
    explicit ServerProcess(std::vector<std::string> args) {
        args.insert(args.begin(), REELDEBT_SERVER_BINARY);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            throw std::runtime_error("cannot start the server binary");
        }
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end has to go, or reading would not reach the end of the
        // output after the child exits.
        close(out[1]);
        output_ = fdopen(out[0], "r");
    }
    ~ServerProcess() {
        // A test that ends early leaves the process running, so it is killed and reaped here. The
        // check matters: after Wait() pid_ is -1, and kill(-1) would signal every process the user
        // may signal.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_) fclose(output_);
    }

    // The next line of standard output ("" at its end).
    std::string ReadLine() {
        // fgets keeps the line feed, so a blank line is "\n" and not mistaken for the end. A line
        // over 4095 characters comes back in pieces.
        char line[4096];
        return fgets(line, sizeof line, output_) ? std::string(line) : std::string();
    }
    std::string ReadAll() {
        std::string text;
        for (std::string line = ReadLine(); !line.empty(); line = ReadLine()) text += line;
        return text;
    }
    void Signal(int number) const { kill(pid_, number); }
    pid_t Pid() const { return pid_; }
    // The exit status, -1 when it did not exit normally.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
};

// Gives -1 when the connection is refused, which the SIGTERM test relies on. The caller closes the
// socket.
int ConnectLoopback(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

void Send(int socket, const std::string& text) {
    // MSG_NOSIGNAL turns a write to a closed connection into a failed assertion instead of a
    // SIGPIPE that would end the test program. The assertion leaves this function, not the test
    // that called it.
    ASSERT_EQ(send(socket, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

TEST(ServerProcessTest, HelpNamesTheFlagsAndExitsCleanly) {
    ServerProcess help({"--help"});
    const std::string text = help.ReadAll();
    EXPECT_NE(text.find("--listen"), std::string::npos);
    EXPECT_NE(text.find("REELDEBT_SERVER_DB"), std::string::npos);
    EXPECT_EQ(help.Wait(), 0);
    EXPECT_EQ(ServerProcess({"--no-such-flag"}).Wait(), 2);
}

TEST(ServerProcessTest, SigtermAnswersTheRequestInFlightThenExits) {
    TempFolder folder;
    ServerProcess server({"--listen", "127.0.0.1:0", "--threads", "4", "--db",
                          "sqlite:" + (folder.Path() / "records.db").string()});
    // The port is chosen at start-up, so it is read from the first output line. Reading it also
    // waits until the server is listening.
    const nlohmann::json listening = nlohmann::json::parse(server.ReadLine());
    ASSERT_EQ(listening["event"], "listening");
    const int port = listening["port"];

    // A request whose body is only half sent when the signal arrives.
    const int socket = ConnectLoopback(port);
    ASSERT_GE(socket, 0);
    Send(socket, "POST /Account/Guest HTTP/1.1\r\nHost: test\r\nContent-Length: 4\r\n\r\nab");
    // Gives the server time to take in the request, so that it is in flight when the signal comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server.Signal(SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(ConnectLoopback(port), 0) << "still accepting new connections after SIGTERM";
    Send(socket, "cd");

    std::string answer;
    char buffer[4096];
    // The server may keep the connection open, so the loop ends at the token instead of waiting
    // for a close.
    for (ssize_t got; (got = recv(socket, buffer, sizeof buffer, 0)) > 0;) {
        answer.append(buffer, static_cast<size_t>(got));
        if (answer.find("\"token\"") != std::string::npos) break;
    }
    close(socket);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;

    EXPECT_EQ(server.Wait(), 0);
    const std::string log = server.ReadAll();
    EXPECT_NE(log.find(R"("path":"/Account/Guest")"), std::string::npos) << log;
    EXPECT_NE(log.find(R"("event":"stopped")"), std::string::npos) << log;
}

// The user and system time the process has used, in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field is the program name in parentheses, which may itself contain spaces or ")".
    // Starting 2 characters after the last ")" lands on field 3, so i matches the numbering of the
    // stat file, where 14 and 15 are user and system time.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::stol(field);
    }
    return ticks;
}

TEST(ServerProcessTest, OutOfFileDescriptorsItWaitsInsteadOfSpinningAndServesAgainAfter) {
    TempFolder folder;
    // The server inherits a limit of 64 open files, most of them taken by its own files and
    // threads' needs; a hundred clients are more than it can accept.
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    rlimit low = saved;
    // Lowers just the soft limit, so it can be raised to the saved value again. The child takes
    // over the limit when spawned; the test restores its own right after, since it opens a hundred
    // sockets itself.
    low.rlim_cur = 64;
    setrlimit(RLIMIT_NOFILE, &low);
    ServerProcess server({"--listen", "127.0.0.1:0", "--loop-threads", "1", "--db",
                          "sqlite:" + (folder.Path() / "records.db").string()});
    setrlimit(RLIMIT_NOFILE, &saved);
    const nlohmann::json listening = nlohmann::json::parse(server.ReadLine());
    ASSERT_EQ(listening["event"], "listening");
    const int port = listening["port"];

    std::vector<int> clients;
    // The kernel completes connections into the listen queue, so a connect can succeed although
    // the server has not accepted it.
    for (int i = 0; i < 100; ++i) {
        const int client = ConnectLoopback(port);
        if (client >= 0) clients.push_back(client);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long before = CpuTicks(server.Pid());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long spent = CpuTicks(server.Pid()) - before;
    // With 100 ticks a second, a thread that spins would use about 100 here; the limit is then 25.
    EXPECT_LT(spent, sysconf(_SC_CLK_TCK) / 4) << "busy while it cannot accept";

    // Closing the clients lets the server free their descriptors, after which it must accept again
    // without a restart.
    for (const int client : clients) close(client);
    const int again = ConnectLoopback(port);
    ASSERT_GE(again, 0);
    Send(again, "GET /healthz HTTP/1.1\r\nHost: test\r\n\r\n");
    std::string answer;
    char buffer[4096];
    for (ssize_t got; answer.find("\r\n\r\nok") == std::string::npos &&
                      (got = recv(again, buffer, sizeof buffer, 0)) > 0;) {
        answer.append(buffer, static_cast<size_t>(got));
    }
    close(again);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
}

}  // namespace
