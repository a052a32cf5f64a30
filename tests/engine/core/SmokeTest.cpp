/*
 * Runs one task through a time wait and a frame wait: 0.05 s at 0.02 s a frame ends in the third
 * frame and NextFrame in the fourth, hence a count of 4.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/VirtualClock.h"

#include <gtest/gtest.h>

namespace {
engine::Task Steps(std::vector<int>& out) {
    out.push_back(1);
    co_await engine::Wait(0.05f);
    out.push_back(2);
    co_await engine::NextFrame();
    out.push_back(3);
}
}  // namespace

TEST(Smoke, Runs) {
    engine::VirtualClock clock(0.02f);
    engine::FrameLoop loop(clock);
    engine::TaskOwner owner;
    std::vector<int> out;
    auto handle = loop.Tasks().Start(owner, Steps(out));
    EXPECT_EQ(out, std::vector<int>{1});
    EXPECT_TRUE(loop.RunUntilDone(handle, 10));
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(loop.Time().frameCount, 4u);
}
