#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "catalogue/ContentLoader.h"
#include "catalogue/JsonValue.h"
#include "effects/GameEffects.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"
#include "tools/Lab.h"
#include "tools/SimulationPolicy.h"
#include "tools/Simulator.h"

namespace {

std::shared_ptr<GameContent> ShippedContent() {
    ContentLoadResult loaded = ContentLoader::Load(ContentLoader::DefaultFolder(), GameEffects());
    EXPECT_TRUE(loaded.errors.empty());
    return std::move(loaded.content);
}

SimulationReport Simulate(const SimulationPlan& plan, std::string_view policyName) {
    const std::shared_ptr<GameContent> content = ShippedContent();
    const std::unique_ptr<SimulationPolicy> policy = SimulationPolicy::Make(policyName, *content);
    return Simulator::Run(plan, content, *policy);
}

int32_t Threads() {
    return static_cast<int32_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

int Lab(std::vector<std::string> args, std::string& out, std::string& err) {
    std::ostringstream o;
    std::ostringstream e;
    const int code = RunLab(args, o, e);
    out = o.str();
    err = e.str();
    return code;
}

struct Band {
    double low, high;
};

// The targets of docs/balance.md, for the greedy player.
const std::map<StageDifficulty, Band> kTargets{
    {StageDifficulty::Easy, {0.60, 0.80}},
    {StageDifficulty::Normal, {0.30, 0.50}},
    {StageDifficulty::Hard, {0.10, 0.25}},
};

}  // namespace

TEST(Simulate, TheSameSeedGivesTheSameReportWhateverTheThreads) {
    SimulationPlan plan;
    plan.runs = 6;
    plan.jobs = {Job::Priest, Job::Magician};
    plan.seed = 42;
    plan.threads = 1;
    const Json one = Simulate(plan, "random").ToJson();
    plan.threads = 3;
    const Json three = Simulate(plan, "random").ToJson();
    EXPECT_EQ(one, three);
    plan.seed = 43;
    EXPECT_NE(one, Simulate(plan, "random").ToJson()) << "another seed plays other runs";

    ASSERT_EQ(one["results"].size(), 6u);
    const Json& first = one["results"][0];
    EXPECT_EQ(first["job"], "Priest");
    EXPECT_EQ(first["difficulty"], "Easy");
    EXPECT_EQ(first["runs"], 6);
    EXPECT_EQ(first["instalments"], 6);
    EXPECT_EQ(first["failed_at_instalment"].size(), 6u);
    const double rate = first["clear_rate"].get<double>();
    EXPECT_LE(first["clear_rate_95"][0].get<double>(), rate);
    EXPECT_GE(first["clear_rate_95"][1].get<double>(), rate);
}

TEST(Simulate, EveryRunPlaysItsWholeScheduleOrEndsAtAnUnpaidInstalment) {
    SimulationPlan plan;
    plan.runs = 4;
    plan.checkInvariants = true;
    for (const std::string_view policy : SimulationPolicy::kNames) {
        const SimulationReport report = Simulate(plan, policy);
        EXPECT_EQ(report.FirstProblem(), "") << policy;
        for (const EntryReport& entry : report.entries) {
            for (const RunRecord& run : entry.runs) {
                EXPECT_EQ(run.cleared, run.paid == entry.instalments) << policy;
                EXPECT_EQ(run.goldBySpin.size(), static_cast<size_t>(run.spins));
                EXPECT_GT(run.spins, 0);
            }
        }
    }
}

// A finished run answers its offline record request with a debug line; thousands of runs would
// bury the progress lines and the table under them. Warnings still pass, and the level the
// caller set is back afterwards.
TEST(Simulate, TheRunsDebugLinesStayOutOfTheLog) {
    std::vector<engine::LogLevel> levels;
    const int sink = engine::Log::AddSink(
        [&levels](engine::LogLevel level, std::string_view) { levels.push_back(level); });
    SimulationPlan plan;
    plan.runs = 3;
    plan.threads = 1;
    const SimulationReport report = Simulate(plan, "greedy");
    engine::Log::RemoveSink(sink);
    ASSERT_FALSE(report.entries.empty());
    EXPECT_EQ(std::count(levels.begin(), levels.end(), engine::LogLevel::Debug), 0);
    EXPECT_EQ(engine::Log::MinLevel(), engine::LogLevel::Debug);
}

// What a run owns without choosing it is nobody's choice: a Priest starts with Prayer and Apple
// and a treasure that hands out a Prayer every few spins; Prayers become Bless. None of them may
// show in the winning lists, and the carriers are picks that earned gold. (A Believer is the
// Priest's to collect: it may.)
TEST(Simulate, TheStartContentAndWhatItMakesAreLeftOutOfTheWinningLists) {
    SimulationPlan plan;
    plan.runs = 40;
    plan.jobs = {Job::Priest};
    plan.difficulties = {StageDifficulty::Easy};
    plan.threads = Threads();
    plan.seed = 7;
    const SimulationReport report = Simulate(plan, "greedy");
    const Json json = report.ToJson();
    const Json& entry = json["results"][0];
    ASSERT_GT(entry["clears"].get<int>(), 0) << "the lists are about wins";
    for (const char* list : {"winning_items", "winning_picks", "winning_carriers"}) {
        ASSERT_FALSE(entry[list].empty()) << list;
        for (const Json& row : entry[list]) {
            const std::string name = row["name"];
            for (const char* start : {"Priest", "Coin", "Prayer", "Apple", "Bless", "SpaceItem"})
                EXPECT_NE(name, start) << list;
            EXPECT_GE(row["winning_share"].get<double>(), 0.0) << list << " " << name;
            EXPECT_LE(row["winning_share"].get<double>(), 1.0) << list << " " << name;
        }
    }
    EXPECT_GT(entry["winning_collection"]["picks"].get<double>(),
              entry["winning_collection"]["carriers"].get<double>());
    for (const RunRecord& run : report.entries[0].runs) {
        int64_t earned = 0;
        for (const auto& [item, gold] : run.goldByItem) earned += gold;
        int64_t credited = 0;
        for (const int32_t gold : run.goldBySpin) credited += gold;
        EXPECT_GT(earned, 0);
        EXPECT_LE(earned, credited) << "the slots hand over part of what the run credits";
        for (const Item item : run.carriers) {
            EXPECT_TRUE(std::binary_search(run.picks.begin(), run.picks.end(), item)) << EnumName(item);
            const auto earned = std::find_if(run.goldByItem.begin(), run.goldByItem.end(),
                                             [&](const auto& entry) { return entry.first == item; });
            ASSERT_NE(earned, run.goldByItem.end()) << EnumName(item);
            EXPECT_GT(earned->second, 0) << EnumName(item);
        }
    }
}

TEST(Simulate, CommandWritesTheReportAndRefusesBadOptions) {
    TempFolder folder;
    std::string out;
    std::string err;
    ASSERT_EQ(Lab({"simulate", "--runs", "3", "--job", "Adventurer", "--difficulty", "Normal", "--policy",
                   "first", "--threads", "2", "--out", folder.Path().string()},
                  out, err),
              0)
        << err;
    EXPECT_NE(out.find("Adventurer  Normal  first"), std::string::npos) << out;
    std::ifstream file(folder.Path() / "report.json");
    const Json report = Json::parse(file);
    ASSERT_EQ(report["results"].size(), 1u);
    EXPECT_EQ(report["results"][0]["policy"], "first");
    EXPECT_EQ(report["results"][0]["runs"], 3);
    // The progress goes to the error stream, one line per tenth away from a terminal.
    EXPECT_NE(err.find("simulate: 100 %"), std::string::npos) << err;

    const struct {
        std::vector<std::string> args;
        const char* complaint;
    } mistakes[] = {
        {{"simulate", "--policy", "clever"}, "--policy \"clever\" is not random, first or greedy"},
        {{"simulate", "--job", "Knight"}, "--job \"Knight\" is not a Job name or all"},
        {{"simulate", "--difficulty", "easy"}, "--difficulty \"easy\" is not a StageDifficulty name or all"},
        {{"simulate", "--runs", "-1"}, "--runs takes a whole number"},
        {{"simulate", "--threads", "0"}, "--threads takes a whole number"},
        {{"simulate", "--runz", "3"}, "unknown argument \"--runz\""},
    };
    for (const auto& mistake : mistakes) {
        EXPECT_EQ(Lab(mistake.args, out, err), 2) << mistake.complaint;
        EXPECT_NE(err.find(mistake.complaint), std::string::npos) << err;
    }
}

// Whole runs of the shipped content: the balance stays in its bands, and no run, however it is
// played, breaks the run invariants. Both play fixed seeds, so a failure replays exactly with
// `reeldebt-lab simulate --seed ...` (docs/balance.md).

// 150 runs measure a rate to within about 8 points (95 %), so the bands are widened by that much:
// the check catches content that moves a rate clearly out of its band, not noise. (The balance
// itself is measured with 10,000 runs per job and difficulty, docs/balance.md.)
TEST(ShippedContentRuns, TheGreedyPlayersClearRatesStayInTheirBands) {
    constexpr double kSlack = 0.09;
    constexpr double kJobSpread = 0.10 + kSlack;
    SimulationPlan plan;
    plan.runs = 150;
    plan.threads = Threads();
    plan.seed = 2024;
    const SimulationReport greedy = Simulate(plan, "greedy");
    std::map<StageDifficulty, std::pair<double, double>> spread;  // lowest and highest job rate
    for (const EntryReport& entry : greedy.entries) {
        const Band band = kTargets.at(entry.difficulty);
        const double rate = entry.ClearRate();
        EXPECT_GE(rate, band.low - kSlack) << EnumName(entry.job) << " " << EnumName(entry.difficulty);
        EXPECT_LE(rate, band.high + kSlack) << EnumName(entry.job) << " " << EnumName(entry.difficulty);
        auto& [lowest, highest] = spread.try_emplace(entry.difficulty, rate, rate).first->second;
        lowest = std::min(lowest, rate);
        highest = std::max(highest, rate);
    }
    for (const auto& [difficulty, rates] : spread) {
        EXPECT_LE(rates.second - rates.first, kJobSpread) << EnumName(difficulty) << ": the jobs drift apart";
    }

    // A player who picks at random clears clearly less often: the choices matter.
    plan.difficulties = {StageDifficulty::Easy};
    const SimulationReport random = Simulate(plan, "random");
    for (size_t i = 0; i < random.entries.size(); ++i) {
        EXPECT_LE(random.entries[i].ClearRate() + 0.3, greedy.entries[i * 3].ClearRate())
            << EnumName(random.entries[i].job);
    }
}

// Random choices reach the odd corners of the content (curses, long chains, full grids); every
// spin of every run is checked: the gold the counter was handed is the gold the run gained, only
// owned instances stand on slots, no treasure is owned twice, counters stay in range.
// 1,000 runs of every job and difficulty: measured under the sanitizers on the 15-core build
// machine, 7,200 runs took 43 s on 4 threads (about 45 runs a second per thread; the spin
// pipeline is nearly all of it, the checks themselves about 4 %), so these 9,000 take about a
// minute there and about two on a 2-core machine.
TEST(ShippedContentRuns, RandomRunsKeepTheRunInvariantsAfterEverySpin) {
    SimulationPlan plan;
    plan.runs = 1000;
    plan.threads = Threads();
    plan.seed = 99;
    plan.checkInvariants = true;
    const SimulationReport report = Simulate(plan, "random");
    EXPECT_EQ(report.FirstProblem(), "");
    int64_t spins = 0;
    for (const EntryReport& entry : report.entries) {
        for (const RunRecord& run : entry.runs) spins += run.spins;
    }
    // No run can end before its first instalment is due, six spins in.
    EXPECT_GE(spins, int64_t{plan.runs} * static_cast<int64_t>(report.entries.size()) * 6);
}
