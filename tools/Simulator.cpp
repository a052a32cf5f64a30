#include "tools/Simulator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <thread>

#include "catalogue/BalanceManager.h"
#include "catalogue/EffectReferences.h"
#include "catalogue/GameContent.h"
#include "controller/StageGameManager.h"
#include "engine/core/Log.h"
#include "headless/HeadlessRun.h"
#include "online/AnalysticManager.h"
#include "rulecore/DestroyEventBase.h"
#include "rulecore/RandomSources.h"
#include "rulecore/SpinEventBase.h"
#include "rulecore/TreasureDestroyEventBase.h"
#include "rulecore/TreasureSpinEventBase.h"
#include "tools/RunInvariants.h"
#include "tools/SimulationPolicy.h"

namespace {

// A run ends at its last instalment; a skip treasure or the retry replays a spin, so a run can
// last a little longer than its schedule, never this long.
constexpr int32_t kMaxSpinsPerRun = 1000;
constexpr int32_t kMaxFramesAfterSpin = 10000;

// SplitMix64: a well-mixed 64-bit step, so neighbouring run numbers get unrelated seeds.
uint64_t Mix(uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

using Popups = HeadlessRunPopups;

// How the spin that just ended left the run: still going, or over (cleared or not).
enum class RunState { Going, Cleared, Lost };

RunState AfterSpin(const std::vector<Popups::Opened>& opened, size_t from, int32_t& paid) {
    for (size_t i = from; i < opened.size(); ++i) {
        if (opened[i].kind != Popups::Kind::PayTax || !opened[i].outcome) continue;
        switch (*opened[i].outcome) {
            case Popups::TaxOutcome::Paid:
                ++paid;
                break;
            case Popups::TaxOutcome::Clear:
                ++paid;
                return RunState::Cleared;
            case Popups::TaxOutcome::Over:
            case Popups::TaxOutcome::Stopped:
            case Popups::TaxOutcome::Retry:  // never granted: no advertisement is shown
                return RunState::Lost;
            case Popups::TaxOutcome::SkipTreasure:
                break;
        }
    }
    return RunState::Going;
}

// Wilson's interval: sound also for rates near 0 and 1 and for few runs.
std::pair<double, double> Interval95(int32_t clears, int32_t runs) {
    if (runs == 0) return {0, 0};
    const double z = 1.96;
    const double n = runs;
    const double p = clears / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double Round(double value, double step = 1e-4) {
    const double perUnit = std::round(1 / step);  // whole steps per unit: 1e-4 gives 10000
    return std::round(value * perUnit) / perUnit;
}

// How often each entry (item or treasure) is in the winning collections, and the clear rate of
// the runs with and without it; the start content is in every collection and left out.
template <typename Id>
Json Presence(const std::vector<RunRecord>& runs, std::vector<Id> RunRecord::*field,
              const std::vector<Id>& start) {
    std::map<Id, std::pair<int32_t, int32_t>> withRuns;  // runs with it, clears among them
    int32_t clears = 0;
    for (const RunRecord& run : runs) {
        clears += run.cleared ? 1 : 0;
        for (const Id id : run.*field) {
            auto& entry = withRuns[id];
            ++entry.first;
            entry.second += run.cleared ? 1 : 0;
        }
    }
    struct Row {
        Id id;
        int32_t runsWith, clearsWith;
    };
    std::vector<Row> rows;
    for (const auto& [id, counts] : withRuns) {
        if (std::find(start.begin(), start.end(), id) != start.end()) continue;
        rows.push_back({id, counts.first, counts.second});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.clearsWith > b.clearsWith; });
    Json list = Json::array();
    const auto total = static_cast<int32_t>(runs.size());
    for (const Row& row : rows) {
        const int32_t without = total - row.runsWith;
        list.push_back(Json{
            {"name", EnumName(row.id)},
            {"winning_share", clears ? Round(static_cast<double>(row.clearsWith) / clears) : 0.0},
            {"clear_rate_with", Round(static_cast<double>(row.clearsWith) / row.runsWith)},
            {"clear_rate_without",
             without ? Round(static_cast<double>(clears - row.clearsWith) / without) : 0.0},
        });
    }
    return list;
}

// How many different entries the winning collections hold on average, the start content left
// out: an entry the player takes whenever it is offered is in about as many of them as it is
// offered in, so this says how far a share of the winning collections is a matter of choice.
template <typename Id>
double MeanCount(const std::vector<RunRecord>& runs, std::vector<Id> RunRecord::*field,
                 const std::vector<Id>& start) {
    int64_t sum = 0;
    int32_t clears = 0;
    for (const RunRecord& run : runs) {
        if (!run.cleared) continue;
        ++clears;
        for (const Id id : run.*field)
            sum += std::find(start.begin(), start.end(), id) == start.end() ? 1 : 0;
    }
    return clears ? Round(static_cast<double>(sum) / clears, 0.1) : 0.0;
}

// The fewest items that together earned half of the gold, the best earners first.
std::vector<Item> Carriers(const std::vector<std::pair<Item, int64_t>>& goldByItem) {
    std::vector<std::pair<Item, int64_t>> earners = goldByItem;
    std::stable_sort(earners.begin(), earners.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    int64_t total = 0;
    for (const auto& [item, gold] : earners) total += std::max<int64_t>(0, gold);
    std::vector<Item> carriers;
    int64_t sum = 0;
    for (const auto& [item, gold] : earners) {
        if (2 * sum >= total || gold <= 0) break;
        carriers.push_back(item);
        sum += gold;
    }
    std::sort(carriers.begin(), carriers.end());
    return carriers;
}

// What every run of the job owns without choosing it: the start items, a Hard run's SpaceItem,
// and whatever the start items and treasures bring into the run, and that in turn (a Priest's
// start treasure hands out a Prayer every few spins, which becomes Bless).
std::vector<Item> StartContent(const JobData& job, const GameContent& content) {
    std::set<Item> start(job.StartItems.begin(), job.StartItems.end());
    start.insert(Item::SpaceItem);
    EffectReferences made;
    for (const Treasure treasure : job.StartTreasures) {
        const auto found = content.Treasures.TreasureDatas.find(treasure);
        if (found == content.Treasures.TreasureDatas.end()) continue;
        made.Add(found->second.SpinEvent.get());
        made.Add(found->second.DestroyEvent.get());
    }
    std::vector<Item> todo(start.begin(), start.end());
    todo.insert(todo.end(), made.made.begin(), made.made.end());
    while (!todo.empty()) {
        const Item item = todo.back();
        todo.pop_back();
        start.insert(item);
        const auto found = content.Items.ItemDatas.find(item);
        if (found == content.Items.ItemDatas.end()) continue;
        const EffectReferences next =
            EffectReferences::Of(found->second.SpinEvent.get(), found->second.DestroyEvent.get());
        for (const Item child : next.made) {
            if (!start.contains(child)) todo.push_back(child);
        }
    }
    return {start.begin(), start.end()};
}

}  // namespace

// ---- One run -------------------------------------------------------------------------------

uint32_t Simulator::RunSeed(uint32_t seed, Job job, StageDifficulty difficulty, int32_t index) {
    uint64_t value = Mix(seed);
    value = Mix(value ^ static_cast<uint64_t>(ToInt(job)));
    value = Mix(value ^ static_cast<uint64_t>(ToInt(difficulty)));
    value = Mix(value ^ static_cast<uint64_t>(index));
    return static_cast<uint32_t>(value);
}

RunRecord Simulator::PlayRun(Job job, StageDifficulty difficulty, const SimulationPolicy& policy,
                             uint32_t seed, bool checkInvariants) {
    RandomSources::Seed(seed);
    StageGameData& data = StageGameManager::AccessGameData();
    data = StageGameData();
    data.NowJob = job;
    data.NowStageDifficulty = difficulty;
    // A player who has seen the story: the opening story is only shown, it changes nothing.
    StageGameManager::AccessPlayerData() = PlayerData();

    RunRecord record;
    const std::unique_ptr<IOfferChooser> chooser = policy.Chooser(static_cast<uint32_t>(Mix(seed)));
    HeadlessRun run;
    HeadlessSlotViews& views = run.Views();
    views.effects.SetRecording(false);
    views.popups.SetTaxPolicy(Popups::TaxPolicy::Pay);
    views.popups.SetChooser(chooser.get());
    std::set<Item> picks;
    std::map<Item, int64_t> goldByItem;
    run.Game().Start();
    RunInvariants invariants(run);
    if (checkInvariants) invariants.Watch();

    RunState state = RunState::Going;
    while (state == RunState::Going && record.spins < kMaxSpinsPerRun) {
        views.popups.Clear();
        const int64_t creditedBefore = views.gold.credited();
        if (!run.Spin()) {
            record.problem = "spin " + std::to_string(record.spins + 1) + " did not finish";
            break;
        }
        ++record.spins;
        record.goldBySpin.push_back(static_cast<int32_t>(views.gold.credited() - creditedBefore));
        for (const std::vector<UpGoldClass>& list : views.gold.lists()) {
            for (const UpGoldClass& gold : list) {
                const Slot* slot = run.Machine().GetSlot(gold.x, gold.y);
                if (slot && slot->StageItem) goldByItem[slot->StageItem->item] += gold.Gold;
            }
        }
        state = AfterSpin(views.popups.opened(), 0, record.paid);
        for (const Popups::Opened& opened : views.popups.opened()) {
            if (opened.taken) picks.insert(*opened.taken);
        }
        // A skip treasure plays its destroy effect before the next spin.
        for (int32_t frame = 0; views.popups.Busy() && frame < kMaxFramesAfterSpin; ++frame)
            run.Loop().RunFrames(1);
        // Only now: the invariants compare the counter's total since the last check.
        views.gold.Clear();
        views.items.Clear();
        if (checkInvariants && record.problem.empty()) record.problem = invariants.Check();
        if (!record.problem.empty()) break;
    }
    record.cleared = state == RunState::Cleared;
    std::set<Item> items;
    for (const auto& owned : data.HaveItems) items.insert(owned->item);
    record.items.assign(items.begin(), items.end());
    record.picks.assign(picks.begin(), picks.end());
    for (const auto& owned : data.HaveTreasures) record.treasures.push_back(owned->treasure);
    std::sort(record.treasures.begin(), record.treasures.end());
    // Kept as a plain list: a simulation holds every run's record until the report is made.
    record.goldByItem.assign(goldByItem.begin(), goldByItem.end());
    for (const Item item : Carriers(record.goldByItem)) {
        if (picks.contains(item)) record.carriers.push_back(item);
    }
    return record;
}

// ---- Many runs -----------------------------------------------------------------------------

namespace {

// Raises the log's level to warnings for as long as it lives, then puts back what was set.
class QuietDebugLog {
public:
    QuietDebugLog() : previous_(engine::Log::MinLevel()) {
        engine::Log::SetMinLevel(std::max(previous_, engine::LogLevel::Warning));
    }
    ~QuietDebugLog() { engine::Log::SetMinLevel(previous_); }
    QuietDebugLog(const QuietDebugLog&) = delete;
    QuietDebugLog& operator=(const QuietDebugLog&) = delete;

private:
    engine::LogLevel previous_;
};

}  // namespace

SimulationReport Simulator::Run(const SimulationPlan& plan, std::shared_ptr<const GameContent> content,
                                const SimulationPolicy& policy, const Progress& progress) {
    const std::shared_ptr<const GameContent> previous = GameContent::Installed();
    GameContent::Install(std::move(content));
    // The events of a simulated run are nobody's business; the debug log would be flooded.
    const AnalysticManager::ScopedService quiet([](std::string_view, std::string_view, std::string_view) {});
    // So are the runs' own debug lines: every finished run answers its offline record request
    // with a line, tens of thousands a minute through the log's lock. Warnings and errors pass.
    const QuietDebugLog quietLog;

    SimulationReport report;
    report.policy = std::string(policy.Name());
    report.seed = plan.seed;
    report.runs = plan.runs;
    const BalanceData& balance = BalanceManager::Instance().BalanceData;
    for (const Job job : plan.jobs) {
        for (const StageDifficulty difficulty : plan.difficulties) {
            EntryReport entry;
            entry.job = job;
            entry.difficulty = difficulty;
            const auto found = balance.DifficultyData.find(difficulty);
            entry.instalments = found == balance.DifficultyData.end() ? 0 : found->second.GetStageCount();
            const JobData& record = StageGameManager::JobDatas().at(job);
            entry.startItems = StartContent(record, *GameContent::Installed());
            entry.startTreasures = record.StartTreasures;
            entry.runs.resize(static_cast<size_t>(std::max(0, plan.runs)));
            report.entries.push_back(std::move(entry));
        }
    }

    const int64_t perEntry = std::max(0, plan.runs);
    const int64_t total = perEntry * static_cast<int64_t>(report.entries.size());
    std::atomic<int64_t> next{0};
    std::atomic<int64_t> done{0};
    const auto work = [&] {
        for (int64_t index = next++; index < total; index = next++) {
            EntryReport& entry = report.entries[static_cast<size_t>(index / perEntry)];
            const auto number = static_cast<int32_t>(index % perEntry);
            entry.runs[static_cast<size_t>(number)] =
                PlayRun(entry.job, entry.difficulty, policy,
                        RunSeed(plan.seed, entry.job, entry.difficulty, number), plan.checkInvariants);
            ++done;
        }
        // The worker's run state goes with the thread; the last run's items are freed here.
        StageGameManager::AccessGameData() = StageGameData();
    };
    std::vector<std::thread> workers;
    const int32_t threads = std::max(1, plan.threads);
    for (int32_t i = 0; i < threads; ++i) workers.emplace_back(work);
    while (progress && done.load() < total) {
        progress(done.load(), total);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (std::thread& worker : workers) worker.join();
    if (progress) progress(total, total);

    GameContent::Install(previous);
    return report;
}

// ---- The report ----------------------------------------------------------------------------

int32_t EntryReport::Clears() const {
    return static_cast<int32_t>(
        std::count_if(runs.begin(), runs.end(), [](const RunRecord& run) { return run.cleared; }));
}

double EntryReport::ClearRate() const {
    return runs.empty() ? 0.0 : static_cast<double>(Clears()) / static_cast<double>(runs.size());
}

Json EntryReport::ToJson(std::string_view policy) const {
    const int32_t clears = Clears();
    const auto count = static_cast<int32_t>(runs.size());
    const auto [low, high] = Interval95(clears, count);
    // failed_at[k]: failed runs that ended at instalment k + 1 (having paid k).
    Json failedAt = Json::array();
    std::vector<int32_t> failed(static_cast<size_t>(std::max(0, instalments)), 0);
    size_t longest = 0;
    for (const RunRecord& run : runs) {
        longest = std::max(longest, run.goldBySpin.size());
        if (run.cleared || run.paid >= instalments) continue;
        ++failed[static_cast<size_t>(run.paid)];
    }
    for (const int32_t n : failed) failedAt.push_back(n);
    // Average gold of spin s over the runs that played it.
    Json goldBySpin = Json::array();
    for (size_t spin = 0; spin < longest; ++spin) {
        int64_t sum = 0;
        int32_t played = 0;
        for (const RunRecord& run : runs) {
            if (spin >= run.goldBySpin.size()) continue;
            sum += run.goldBySpin[spin];
            ++played;
        }
        goldBySpin.push_back(Round(static_cast<double>(sum) / played, 0.01));
    }
    return Json{
        {"job", EnumName(job)},
        {"difficulty", EnumName(difficulty)},
        {"policy", policy},
        {"runs", count},
        {"clears", clears},
        {"clear_rate", Round(ClearRate())},
        {"clear_rate_95", Json::array({Round(low), Round(high)})},
        {"instalments", instalments},
        {"failed_at_instalment", std::move(failedAt)},
        {"gold_per_spin", std::move(goldBySpin)},
        {"winning_items", Presence(runs, &RunRecord::items, startItems)},
        {"winning_picks", Presence(runs, &RunRecord::picks, startItems)},
        {"winning_treasures", Presence(runs, &RunRecord::treasures, startTreasures)},
        {"winning_carriers", Presence(runs, &RunRecord::carriers, startItems)},
        {"winning_collection",
         Json{
             {"items", MeanCount(runs, &RunRecord::items, startItems)},
             {"picks", MeanCount(runs, &RunRecord::picks, startItems)},
             {"treasures", MeanCount(runs, &RunRecord::treasures, startTreasures)},
             {"carriers", MeanCount(runs, &RunRecord::carriers, startItems)},
         }},
    };
}

Json SimulationReport::ToJson() const {
    Json results = Json::array();
    for (const EntryReport& entry : entries) results.push_back(entry.ToJson(policy));
    return Json{{"policy", policy}, {"seed", seed}, {"runs", runs}, {"results", std::move(results)}};
}

std::string SimulationReport::FirstProblem() const {
    for (const EntryReport& entry : entries) {
        for (size_t i = 0; i < entry.runs.size(); ++i) {
            if (entry.runs[i].problem.empty()) continue;
            return std::string(EnumName(entry.job)) + " " + std::string(EnumName(entry.difficulty)) +
                   " run " + std::to_string(i) + ": " + entry.runs[i].problem;
        }
    }
    return {};
}
