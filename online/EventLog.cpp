/*
 * Moves event lines from the calling threads to a file through a queue guarded by one mutex.
 * Append formats a line on the caller's thread, AppendLine queues it and wakes the writer, and Run
 * takes the whole queue as a batch, writes it without the lock and then passes it to the batch
 * listener. Two running totals, lines queued and lines handled, let Flush know when its lines are
 * done.
 */
#include "online/EventLog.h"

#include <ctime>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

EventLog::EventLog(std::filesystem::path folder, std::uintmax_t rotateBytes)
    : folder_(std::move(folder)), rotateBytes_(rotateBytes), writer_([this] { Run(); }) {}

EventLog::~EventLog() {
    {
        // Set under the mutex so that the writer cannot miss it between testing its wait condition
        // and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

std::string EventLog::TimeText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto sinceEpoch = time.time_since_epoch();
    const std::time_t seconds = duration_cast<std::chrono::seconds>(sinceEpoch).count();
    const auto millis = duration_cast<milliseconds>(sinceEpoch).count() % 1000;
    std::tm utc{};
    // The reentrant form is needed because any thread may be formatting a time here.
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

std::string EventLog::Line(std::chrono::system_clock::time_point time, std::string_view event,
                           std::string_view parameterName, std::string_view parameterValue) {
    // The ordered variant keeps the keys in insertion order; the plain json type would sort them
    // by name.
    nlohmann::ordered_json line{{"time", TimeText(time)}, {"event", event}};
    if (!parameterName.empty()) {
        line["param"] = parameterName;
        line["value"] = parameterValue;
    }
    // A broken UTF-8 sequence in a name must not cost the event (or throw on the main thread).
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void EventLog::Append(std::string_view event, std::string_view parameterName,
                      std::string_view parameterValue) {
    AppendLine(Line(std::chrono::system_clock::now(), event, parameterName, parameterValue));
}

void EventLog::AppendLine(std::string line) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(line));
        ++queued_;
    }
    wake_.notify_one();
}

void EventLog::Flush() {
    std::unique_lock lock(mutex_);
    // With 10 lines queued and 7 handled, this waits for the total to reach 10; lines queued later
    // do not raise the target.
    const uint64_t target = queued_;
    written_.wait(lock, [&] { return writtenCount_ >= target; });
}

AnalysticManager::Service EventLog::AsService() {
    return [this](std::string_view event, std::string_view name, std::string_view value) {
        Append(event, name, value);
    };
}

void EventLog::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        // Stopping alone does not end the loop: lines still queued are written first.
        if (queue_.empty() && stopping_) return;
        std::vector<std::string> lines(std::make_move_iterator(queue_.begin()),
                                       std::make_move_iterator(queue_.end()));
        queue_.clear();
        lock.unlock();
        Write(lines);
        // Runs before the handled total rises, so Flush also waits for the listener. A listener
        // that called Flush would therefore wait for itself.
        if (batch_) batch_(lines);
        lock.lock();
        // Counts lines that could not be written as well, otherwise Flush would hang on a full
        // disk.
        writtenCount_ += lines.size();
        written_.notify_all();
    }
}

void EventLog::Rotate() {
    std::error_code error;
    std::filesystem::rename(FilePath(), folder_ / kRotatedName, error);
    // If the old file cannot be renamed it is dropped, so that the log still starts again from
    // empty.
    if (error) std::filesystem::remove(FilePath(), error);
}

void EventLog::Write(const std::vector<std::string>& lines) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    std::uintmax_t size = std::filesystem::file_size(FilePath(), error);
    // A file that does not exist yet reports an error and a huge size, which would force a
    // rotation.
    if (error) size = 0;
    std::ofstream file;
    for (const std::string& line : lines) {
        const std::uintmax_t bytes = line.size() + 1;
        // With a limit of 100 and 90 bytes present, a 9-character line plus its break fits
        // exactly, while a 10-character one rotates. The size > 0 test lets a line longer than the
        // limit go into an empty file.
        if (size > 0 && size + bytes > rotateBytes_) {
            if (file.is_open()) file.close();
            Rotate();
            size = 0;
        }
        if (!file.is_open()) file.open(FilePath(), std::ios::binary | std::ios::app);
        if (!file) break;
        file << line << '\n';
        size += bytes;
    }
    if (file.is_open()) file.flush();
    if (!file && !failureLogged_) {
        failureLogged_ = true;
        engine::LogWarning("analytics: cannot write " + FilePath().string() + "; events are not kept");
    }
}
