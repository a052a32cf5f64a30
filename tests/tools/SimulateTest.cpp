#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "catalogue/ContentLoader.h"
#include "catalogue/JsonValue.h"
#include "effects/GameEffects.h"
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

int Lab(std::vector<std::string> args, std::string& out, std::string& err) {
    std::ostringstream o;
    std::ostringstream e;
    const int code = RunLab(args, o, e);
    out = o.str();
    err = e.str();
    return code;
}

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
