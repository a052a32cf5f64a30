/*
 * Filters, formats and hands out log lines through one process-wide state. Each Log function locks
 * the same mutex, and Write keeps it for the whole delivery to console, file and sinks, so lines
 * from different threads do not mix. Because sinks run under that lock, a sink that calls back
 * into Log would try to lock a mutex its own thread already holds.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    LogLevel minLevel = LogLevel::Debug;
    bool console = true;
    std::ofstream file;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
};

LogState& State() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState state;
    return state;
}

// "2024-05-01 13:45:07.123", local time.
std::string Timestamp() {
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Taken from the same clock reading as the seconds, so the two parts agree: a count ending in
    // 45123 ms gives 123.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return text;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum.
    return "error";
}

bool ParseLogLevel(std::string_view text, LogLevel& level) {
    std::string lower(text);
    // Goes through unsigned char because std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const LogLevel candidate : {LogLevel::Debug, LogLevel::Warning, LogLevel::Error}) {
        if (lower == LogLevelName(candidate)) {
            level = candidate;
            return true;
        }
    }
    // The caller's level is left unchanged when nothing matches.
    return false;
}

void LogDebug(std::string_view message) {
    Log::Write(LogLevel::Debug, message);
}
void LogWarning(std::string_view message) {
    Log::Write(LogLevel::Warning, message);
}
void LogError(std::string_view message) {
    Log::Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    // Relies on the enum's numeric order: with a minimum of Warning (1), Debug (0) is dropped
    // before any text is built.
    if (level < state.minLevel) return;
    std::string line = Timestamp();
    line += " [";
    line += LogLevelName(level);
    line += "] ";
    line += message;
    line += '\n';
    if (state.console) {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (state.file.is_open()) {
        // Flushed line by line: the last lines before a crash are the ones that matter.
        state.file << line;
        state.file.flush();
    }
    // Sinks get the bare message, without the time stamp and level prefix.
    for (const auto& [id, sink] : state.sinks) sink(level, message);
}

void Log::SetMinLevel(LogLevel level) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.minLevel = level;
}

LogLevel Log::MinLevel() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.minLevel;
}

void Log::SetConsole(bool enabled) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.console = enabled;
}

bool Log::OpenFile(const std::filesystem::path& path) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.file.is_open()) state.file.close();
    std::error_code error;
    // A failure here is not reported by itself; the open below decides the result. A bare file
    // name has no folder to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    // Clears error flags left by an earlier file, since the same stream object is reused.
    state.file.clear();
    state.file.open(path, std::ios::out | std::ios::app | std::ios::binary);
    return state.file.is_open();
}

void Log::CloseFile() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.file.is_open()) state.file.close();
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    // Numbers are handed out in rising order and not reused after a removal, so an old id does not
    // match a newer sink.
    const int id = state.nextSinkId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    // An unknown id matches no entry and changes nothing.
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
