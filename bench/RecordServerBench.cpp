// The record server's per-request work on the realistic records that bench/server-load.sh sends:
// reading the form body, the token check, checking the two record texts, and the SQLite store
// under many request threads at once (group commit). The whole server behind HTTP is measured by
// bench/server-load.sh.

#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/AccountSecrets.h"
#include "server/FormFields.h"
#include "server/RecordCheck.h"
#include "server/SqliteRecordStore.h"

namespace {

std::string ReadSample(const char* name) {
    std::ifstream file(std::string(REELDEBT_BENCH_SAMPLES) + "/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    std::string sample = text.str();
    while (!sample.empty() && sample.back() == '\n') sample.pop_back();
    return sample;
}

std::string Encode(const std::string& text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded += {'%', kDigits[c >> 4], kDigits[c & 15]};
        }
    }
    return encoded;
}

std::string SaveBody() {
    return "ID=0123456789abcdef0123456789abcdef&PlayerData=" + Encode(ReadSample("profile.json")) +
           "&StageData=" + Encode(ReadSample("run.json"));
}

void BM_CheckStageData(benchmark::State& state) {
    const std::string run = ReadSample("run.json");
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(record_check::IsStageGameData(run, error));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * run.size()));
}
BENCHMARK(BM_CheckStageData);

void BM_CheckPlayerData(benchmark::State& state) {
    const std::string profile = ReadSample("profile.json");
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(record_check::IsPlayerData(profile, error));
}
BENCHMARK(BM_CheckPlayerData);

// What the record check cost when it built a nlohmann::json document first: parsing alone.
void BM_ParseRunDocument(benchmark::State& state) {
    const std::string run = ReadSample("run.json");
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(run));
}
BENCHMARK(BM_ParseRunDocument);

void BM_ParseSaveForm(benchmark::State& state) {
    const std::string body = SaveBody();
    for (auto _ : state) benchmark::DoNotOptimize(FormFields::Parse(body));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseSaveForm);

void BM_HashToken(benchmark::State& state) {
    const std::string token = account_secrets::NewToken();
    for (auto _ : state) benchmark::DoNotOptimize(account_secrets::HashToken(token));
}
BENCHMARK(BM_HashToken);

// Everything a save does before the store: form, token hash, both record checks.
void BM_SaveRequestBeforeStore(benchmark::State& state) {
    const std::string body = SaveBody();
    const std::string token = account_secrets::NewToken();
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(account_secrets::HashToken(token));
        const std::optional<FormFields> form = FormFields::Parse(body);
        benchmark::DoNotOptimize(record_check::IsPlayerData(*form->Find("PlayerData"), error));
        benchmark::DoNotOptimize(record_check::IsStageGameData(*form->Find("StageData"), error));
    }
}
BENCHMARK(BM_SaveRequestBeforeStore)->ThreadRange(1, 8)->UseRealTime();

// One store shared by every benchmark thread, on a fresh database with 1000 accounts.
struct SharedStore {
    std::filesystem::path folder;
    std::unique_ptr<SqliteRecordStore> store;
    std::vector<std::string> accounts;
    std::string profile = ReadSample("profile.json");
    std::string run = ReadSample("run.json");
};
std::unique_ptr<SharedStore> shared;

void RemoveSharedStore() {
    if (!shared) return;
    const std::filesystem::path folder = shared->folder;
    shared.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Each of the benchmark's threads saves the latest records of random accounts; the first
// argument is 1 for synchronous=FULL (every commit synced), 0 for NORMAL.
void BM_SqliteSaveLatest(benchmark::State& state) {
    if (state.thread_index() == 0) {
        shared = std::make_unique<SharedStore>();
        shared->folder =
            std::filesystem::temp_directory_path() / ("reeldebt-bench-" + account_secrets::NewAccountId());
        std::filesystem::create_directories(shared->folder);
        SqliteRecordStore::Options options;
        options.path = shared->folder / "records.db";
        options.syncEveryCommit = state.range(0) != 0;
        shared->store = std::make_unique<SqliteRecordStore>(options);
        for (int i = 0; i < 1000; ++i) {
            shared->accounts.push_back(account_secrets::NewAccountId());
            shared->store->CreateGuestAccount(shared->accounts.back(), account_secrets::NewAccountId());
        }
    }
    uint32_t next = static_cast<uint32_t>(state.thread_index()) * 7919u;
    for (auto _ : state) {
        next = next * 1664525u + 1013904223u;
        const std::string& account = shared->accounts[next % shared->accounts.size()];
        shared->store->SaveLatest(account, shared->profile, shared->run);
    }
    state.SetItemsProcessed(state.iterations());
    // Every thread has left the loop (the library waits for all of them there).
    if (state.thread_index() == 0) RemoveSharedStore();
}
BENCHMARK(BM_SqliteSaveLatest)
    ->Arg(1)
    ->Arg(0)
    ->Threads(1)
    ->Threads(16)
    ->Threads(64)
    ->Threads(256)
    ->UseRealTime();

}  // namespace
