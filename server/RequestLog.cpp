#include "server/RequestLog.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include <nlohmann/json.hpp>

namespace {

// "2026-12-24T23:59:59.123Z"
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace

RequestLog::RequestLog(std::FILE* out) : out_(out) {
    if (out_) flusher_ = std::thread([this] { FlushLoop(); });
}

RequestLog::~RequestLog() {
    if (!out_) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    flusher_.join();
    Flush();
}

std::string RequestLog::FormatLine(const RequestLogEntry& entry, std::string_view time) {
    nlohmann::json line = {
        {"time", time},           {"method", entry.method},    {"path", entry.path},
        {"status", entry.status}, {"bytes_in", entry.bytesIn}, {"bytes_out", entry.bytesOut},
        {"remote", entry.remote},
    };
    if (entry.milliseconds >= 0) line["ms"] = std::round(entry.milliseconds * 1000.0) / 1000.0;
    // Replace, not throw, on a path that is not UTF-8: the log must never take the server down.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RequestLog::Add(const RequestLogEntry& entry) {
    if (out_) Append(FormatLine(entry, UtcNow()));
}

void RequestLog::Event(std::string_view name, std::string_view extraMembers) {
    if (!out_) return;
    std::string line = R"({"time":")" + UtcNow() + R"(","event":")" + std::string(name) + '"';
    if (!extraMembers.empty()) line += "," + std::string(extraMembers);
    line += '}';
    Append(std::move(line));
    Flush();
}

void RequestLog::Append(std::string line) {
    const std::lock_guard lock(mutex_);
    pending_ += line;
    pending_ += '\n';
}

void RequestLog::Flush() {
    std::string lines;
    {
        const std::lock_guard lock(mutex_);
        lines.swap(pending_);
    }
    if (lines.empty()) return;
    std::fwrite(lines.data(), 1, lines.size(), out_);
    std::fflush(out_);
}

void RequestLog::FlushLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::milliseconds(200));
        lock.unlock();
        Flush();
        lock.lock();
    }
}
