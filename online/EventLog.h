#pragma once
// Our analytics service: every event becomes one JSON line in "events.jsonl" of the data
// directory,
//
//     {"time":"2026-12-24T21:03:07.412Z","event":"Pay_Tax","param":"Turn","value":"3"}
//
// ("param" and "value" only when the event has its parameter). The file is rotated when the
// next line would take it past 1 MiB: it becomes "events.1.jsonl" (replacing an older one) and
// a new file starts, so the log never grows without bound and the last 1-2 MiB are kept.
//
// Append only stamps the time and queues the line; a writer thread of its own does the disk work,
// so the frame never waits for the disk. A batch listener (OnBatch), when set, receives every
// batch of lines the writer has just written, on the writer thread: how the events also reach a
// record server. Writing problems are logged once and never reach play.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "online/AnalysticManager.h"

class EventLog {
public:
    static constexpr std::string_view kFileName = "events.jsonl";
    static constexpr std::string_view kRotatedName = "events.1.jsonl";
    static constexpr std::uintmax_t kDefaultRotateBytes = 1024 * 1024;

    using Batch = std::function<void(const std::vector<std::string>& lines)>;

    // Writes into `folder` (created when missing).
    explicit EventLog(std::filesystem::path folder, std::uintmax_t rotateBytes = kDefaultRotateBytes);
    // Writes whatever is still queued, then stops the writer.
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Queues one event, stamped now. Any thread; never touches the disk.
    void Append(std::string_view event, std::string_view parameterName, std::string_view parameterValue);
    // Queues a line that is already one JSON object (the record server keeps received events so).
    void AppendLine(std::string line);
    // Waits until every line queued before the call has been written (tests, shutdown).
    void Flush();
    // Set before the first Append; runs on the writer thread after each written batch.
    void OnBatch(Batch batch) { batch_ = std::move(batch); }

    // This log as the analytics service (AnalysticManager::SetService); it must outlive its use.
    AnalysticManager::Service AsService();

    std::filesystem::path FilePath() const { return folder_ / kFileName; }

    // One event's line, without the line break.
    static std::string Line(std::chrono::system_clock::time_point time, std::string_view event,
                            std::string_view parameterName, std::string_view parameterValue);
    // "2026-12-24T21:03:07.412Z": UTC, milliseconds.
    static std::string TimeText(std::chrono::system_clock::time_point time);

private:
    void Run();
    void Write(const std::vector<std::string>& lines);
    void Rotate();

    const std::filesystem::path folder_;
    const std::uintmax_t rotateBytes_;
    Batch batch_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::deque<std::string> queue_;
    uint64_t queued_ = 0;        // lines ever queued
    uint64_t writtenCount_ = 0;  // lines ever handled by the writer
    bool stopping_ = false;
    bool failureLogged_ = false;  // writer thread only
    std::thread writer_;          // last: starts once everything above exists
};
