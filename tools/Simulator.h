#pragma once
// Whole runs played headlessly, many at once: the same run controller, popup rules and random
// sources as the game (HeadlessRun), a SimulationPolicy answering the offers, the tax paid
// whenever the gold is there (a skip treasure used when it is not; no advertisement is ever
// shown). Every run has its own seed, derived from the simulation's seed, the job, the
// difficulty and the run's number, and the results are gathered in that order: the same seed
// gives the same report whatever the number of threads.
//
// Each worker thread plays its runs on its own run state and random sources (both are per
// thread); the content is installed once before the workers start and only read by them.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/JsonValue.h"
#include "rulecore/Enums.h"

class GameContent;
class SimulationPolicy;

// What one run came to.
struct RunRecord {
    bool cleared = false;
    int32_t paid = 0;                 // instalments paid
    int32_t spins = 0;                // spins played
    std::vector<int32_t> goldBySpin;  // gold credited by each spin, in order
    std::vector<Item> items;          // the items owned at the end, each once
    std::vector<Item> picks;          // the items taken from the offers, each once
    std::vector<Treasure> treasures;  // the treasures owned at the end
    // The gold each item earned over the run (all its copies together), by the item that stood
    // on the slot that handed the gold to the counter when the spin ended; what treasures pay
    // past the slots is in none of them. In item order.
    std::vector<std::pair<Item, int64_t>> goldByItem;
    // The picks that carried the run: those among the fewest items that together earned half of
    // goldByItem, the best earners first. The start content and what it makes of itself are the
    // job's, not the player's choice, and carry no run here.
    std::vector<Item> carriers;
    std::string problem;  // a broken run invariant (with checks on), else empty
};

struct SimulationPlan {
    int32_t runs = 1000;  // per job and difficulty
    std::vector<Job> jobs{Job::Adventurer, Job::Priest, Job::Magician};
    std::vector<StageDifficulty> difficulties{StageDifficulty::Easy, StageDifficulty::Normal,
                                              StageDifficulty::Hard};
    int32_t threads = 1;
    uint32_t seed = 1;
    // Asserts the run invariants after every spin (RunInvariants); the first broken one ends
    // that run and is reported in its record.
    bool checkInvariants = false;
};

// The results of one job and difficulty.
struct EntryReport {
    Job job = Job::Adventurer;
    StageDifficulty difficulty = StageDifficulty::Easy;
    int32_t instalments = 0;
    // What every run of the job starts with (and a Hard run's SpaceItem), with what that makes of
    // itself: in every collection by the job's own doing, so left out of the winning-collection
    // counts.
    std::vector<Item> startItems;
    std::vector<Treasure> startTreasures;
    std::vector<RunRecord> runs;  // in run order

    int32_t Clears() const;
    double ClearRate() const;
    Json ToJson(std::string_view policy) const;
};

struct SimulationReport {
    std::string policy;
    uint32_t seed = 0;
    int32_t runs = 0;
    std::vector<EntryReport> entries;
    // {"policy", "seed", "runs", "results": [one object per job and difficulty, in play order]}
    Json ToJson() const;
    // The first broken invariant of any run, or empty.
    std::string FirstProblem() const;
};

class Simulator {
public:
    // Called now and then from the calling thread while the workers play: runs done of all.
    using Progress = std::function<void(int64_t done, int64_t total)>;

    // `content` is installed for the simulation and put back afterwards.
    static SimulationReport Run(const SimulationPlan& plan, std::shared_ptr<const GameContent> content,
                                const SimulationPolicy& policy, const Progress& progress = {});

    // One run on the calling thread with the content already installed.
    static RunRecord PlayRun(Job job, StageDifficulty difficulty, const SimulationPolicy& policy,
                             uint32_t seed, bool checkInvariants);

    // The seed of run `index` of a job and difficulty.
    static uint32_t RunSeed(uint32_t seed, Job job, StageDifficulty difficulty, int32_t index);
};
