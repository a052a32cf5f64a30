#pragma once
// The game's log: every line goes to the console (stderr, so tools can keep stdout for their
// output) and, once opened, to a log file. Safe to call from any thread (HTTP answers arrive
// on worker threads). Never log secrets such as cipher keys or account tokens.

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel : int { Debug = 0, Warning = 1, Error = 2 };

// "debug", "warning", "error".
std::string_view LogLevelName(LogLevel level);
// Accepts those names (any case); false when the text names no level.
bool ParseLogLevel(std::string_view text, LogLevel& level);

void LogDebug(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

class Log {
public:
    // Receives every line that passes the level filter; used by tests and by an in-game console.
    // A sink must not log itself.
    using Sink = std::function<void(LogLevel level, std::string_view message)>;

    static void Write(LogLevel level, std::string_view message);

    static void SetMinLevel(LogLevel level);  // lines below it are dropped; default Debug
    static LogLevel MinLevel();
    static void SetConsole(bool enabled);  // default on
    // Appends to the file (creating its folder); false when it cannot be opened. The previous
    // file, if any, is closed.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace engine
