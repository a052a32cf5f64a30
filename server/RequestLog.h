#pragma once
// One JSON line per answered request (time, method, path, status, duration, sizes, peer), for
// log collectors. Lines are buffered and written by a background thread a few times a second,
// so a busy server does not take a lock around a system call per request. Never given a token,
// a form body or a query string.

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

struct RequestLogEntry {
    std::string_view method;
    std::string_view path;
    int status = 0;
    double milliseconds = -1;  // negative when the request was refused before it was routed
    size_t bytesIn = 0;
    size_t bytesOut = 0;
    std::string_view remote;
};

class RequestLog {
public:
    // Writes to `out` (not owned); null writes nothing.
    explicit RequestLog(std::FILE* out);
    // Writes what is left.
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    void Add(const RequestLogEntry& entry);
    // Lines already formatted (each ending in a line feed), taken in one go; `lines` is left
    // empty, its capacity kept for the next batch.
    void AddLines(std::string& lines);
    // Any other event of the server ("listening", "stopping"), with extra JSON members.
    void Event(std::string_view name, std::string_view extraMembers = {});
    void Flush();

    static std::string FormatLine(const RequestLogEntry& entry, std::string_view time);
    // The time as lines show it: "2026-12-24T23:59:59.123Z".
    static std::string TimeNow();

private:
    void Append(std::string line);
    void FlushLoop();

    std::FILE* out_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string pending_;
    std::mutex writeMutex_;  // one writer at a time; taken before mutex_
    std::string writing_;
    bool stopping_ = false;
    std::thread flusher_;
};
