#include "server/RequestLog.h"

#include <charconv>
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

// Whether the text can stand in a JSON string as it is: printable ASCII without '"' or '\\'.
bool IsPlainText(std::string_view text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
    }
    return true;
}

template <typename Number>
void AppendNumber(std::string& line, Number number) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, number);
    line.append(text, written.ptr);
}

void AppendText(std::string& line, std::string_view name, std::string_view text) {
    line += name;
    line += '"';
    line += text;
    line += '"';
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
    const double ms = std::round(entry.milliseconds * 1000.0) / 1000.0;
    if (IsPlainText(entry.method) && IsPlainText(entry.path) && IsPlainText(entry.remote) &&
        IsPlainText(time)) {
        // Nothing to escape, as for nearly every request: written directly, members in the
        // order of the general form below, without building a JSON document per request.
        std::string line;
        line.reserve(128 + entry.path.size());
        line += R"({"bytes_in":)";
        AppendNumber(line, entry.bytesIn);
        line += R"(,"bytes_out":)";
        AppendNumber(line, entry.bytesOut);
        AppendText(line, R"(,"method":)", entry.method);
        if (entry.milliseconds >= 0) {
            line += R"(,"ms":)";
            char text[64];
            const auto written = std::to_chars(text, text + sizeof text, ms, std::chars_format::fixed);
            line.append(text, written.ptr);
            if (std::string_view(text, written.ptr).find('.') == std::string_view::npos) line += ".0";
        }
        AppendText(line, R"(,"path":)", entry.path);
        AppendText(line, R"(,"remote":)", entry.remote);
        line += R"(,"status":)";
        AppendNumber(line, entry.status);
        AppendText(line, R"(,"time":)", time);
        line += '}';
        return line;
    }
    nlohmann::json line = {
        {"time", time},           {"method", entry.method},    {"path", entry.path},
        {"status", entry.status}, {"bytes_in", entry.bytesIn}, {"bytes_out", entry.bytesOut},
        {"remote", entry.remote},
    };
    if (entry.milliseconds >= 0) line["ms"] = ms;
    // Replace, not throw, on a path that is not UTF-8: the log must never take the server down.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RequestLog::Add(const RequestLogEntry& entry) {
    if (out_) Append(FormatLine(entry, UtcNow()));
}

void RequestLog::AddLines(std::string& lines) {
    if (out_ && !lines.empty()) {
        const std::lock_guard lock(mutex_);
        pending_ += lines;
    }
    lines.clear();
}

std::string RequestLog::TimeNow() {
    return UtcNow();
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
    // Two buffers traded back and forth keep their capacity: a busy server's lines of a fifth of
    // a second are megabytes, which would otherwise be allocated and given back every time.
    const std::lock_guard writing(writeMutex_);
    {
        const std::lock_guard lock(mutex_);
        writing_.swap(pending_);
    }
    if (writing_.empty()) return;
    std::fwrite(writing_.data(), 1, writing_.size(), out_);
    std::fflush(out_);
    writing_.clear();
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
