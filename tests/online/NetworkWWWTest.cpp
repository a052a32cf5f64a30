/*
 * Checks how online answers are split into lines, what a request yields when offline, which URLs
 * may be contacted, and how queued actions are spread over frames. No test needs a server: the
 * request runs as a task on a local frame loop, and the queue is advanced by calling Update by
 * hand.
 */
#include "online/NetworkWWW.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/FrameLoop.h"
#include "engine/core/VirtualClock.h"
#include "online/HttpWorker.h"
#include "online/NetworkThread.h"

namespace {

TEST(NetworkWWW, DataChangeArraySplitsAtEveryLineFeedKeepingEmptyLines) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // The result has one entry more than there are line feeds: "a\n\nc\n" has three, giving four
    // entries with the last one empty.
    const Case cases[] = {
        {"a\nb\nc", {"a", "b", "c"}},
        {"a\n\nc\n", {"a", "", "c", ""}},
        {"", {""}},
        {"only", {"only"}},
    };
    for (const Case& each : cases) EXPECT_EQ(NetworkWWW::DataChangeArray(each.text), each.lines) << each.text;
}

TEST(NetworkWWW, OfflineRequestsAreNotSentAndAnswerAnErrorText) {
    NetworkWWW::Configure("");
    engine::VirtualClock clock;
    engine::FrameLoop loop(clock);
    engine::TaskOwner owner;
    std::vector<std::string> answers;
    const engine::TaskHandle request = loop.Tasks().Start(
        owner, NetworkWWW::GetWWWData("https://records.example/SavePlayerData.php", {{"ID", "x"}},
                                      [&](const std::string& text) { answers.push_back(text); }));
    EXPECT_TRUE(loop.RunUntilDone(request, 2));
    // Comparing the whole vector also proves that the callback ran exactly once.
    EXPECT_EQ(answers, std::vector<std::string>{std::string(NetworkWWW::OfflineText)});
}

TEST(NetworkWWW, OnlyHttpsLeavesThisMachine) {
    EXPECT_TRUE(HttpWorker::IsAllowedUrl("https://records.example.com/x"));
    EXPECT_TRUE(HttpWorker::IsAllowedUrl("http://127.0.0.1:8080/x"));
    EXPECT_TRUE(HttpWorker::IsAllowedUrl("http://localhost/x"));
    EXPECT_FALSE(HttpWorker::IsAllowedUrl("http://records.example.com/x"));
    EXPECT_FALSE(HttpWorker::IsAllowedUrl("http://127.0.0.1.evil.example/x"));
    EXPECT_FALSE(HttpWorker::IsAllowedUrl("file:///etc/passwd"));
}

TEST(NetworkThread, RunsOneActionPerFrameInOrderWhateverThreadAddedIt) {
    NetworkThread thread;
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) thread.AddAction([&ran, i] { ran.push_back(i); });
    });
    // Joining first fixes the order: 0, 1 and 2 are queued before 3.
    worker.join();
    thread.AddAction([&] { ran.push_back(3); });
    for (int frame = 1; frame <= 4; ++frame) {
        thread.Update();
        EXPECT_EQ(ran.size(), static_cast<size_t>(frame));
    }
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
    thread.Update();  // an empty queue does nothing
    EXPECT_TRUE(thread.Empty());
}

}  // namespace
