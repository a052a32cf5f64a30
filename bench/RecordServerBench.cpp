// The record server's per-request work outside the database: reading the form body and checking
// the two record texts, on the realistic records that bench/server-load.sh sends.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include "server/FormFields.h"
#include "server/RecordCheck.h"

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

void BM_ParseSaveForm(benchmark::State& state) {
    const std::string body =
        "ID=0123456789abcdef0123456789abcdef&PlayerData=" + Encode(ReadSample("profile.json")) +
        "&StageData=" + Encode(ReadSample("run.json"));
    for (auto _ : state) benchmark::DoNotOptimize(FormFields::Parse(body));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseSaveForm);

}  // namespace

namespace {
void BM_ParseOnly(benchmark::State& state) {
    const std::string run = ReadSample("run.json");
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(run));
}
BENCHMARK(BM_ParseOnly);
void BM_AcceptOnly(benchmark::State& state) {
    const std::string run = ReadSample("run.json");
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::accept(run));
}
BENCHMARK(BM_AcceptOnly);
}  // namespace
