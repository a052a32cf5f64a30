#pragma once
// What must hold after every spin of any run, whatever the content: the gold the counter was
// handed is exactly the gold the run gained, only owned item instances stand on slots (each on
// one slot at most), no treasure is owned twice, and every counter is within its range. The
// simulator checks them after every spin when asked to; the content tests play many seeded runs
// of the shipped content with them.

#include <cstdint>
#include <string>

class HeadlessRun;

class RunInvariants {
public:
    explicit RunInvariants(HeadlessRun& run) : run_(run) {}

    // Hooks the spin's collection, where the gold is compared. Before the first spin.
    void Watch();
    // The first invariant the run breaks now, or empty; also what the collection found.
    std::string Check();

private:
    void AtCollection();

    HeadlessRun& run_;
    int64_t moneyBefore_ = 0;
    int64_t creditedBefore_ = 0;
    std::string goldProblem_;
};
