// What reporting an analytics event costs the frame: the line is built and queued on the calling
// thread, the disk work happens on the log's writer thread.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "online/EventLog.h"

namespace {

void BM_EventLogAppend(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "reeldebt-eventlog-bench";
    std::filesystem::remove_all(folder);
    {
        EventLog log(folder);
        for (auto _ : state) log.Append("Pay_Tax", "Turn", "7");
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EventLogAppend);

}  // namespace
