#pragma once
// POST /Events: the game's analytics events, sent in batches. The form carries "ID" (the account,
// proven by its bearer token like every record request) and "Events": the batch as the game's
// event file writes it, one JSON object per line,
//
//     {"time":"2026-12-24T21:03:07.412Z","event":"Pay_Tax","param":"Turn","value":"3"}
//
// Each event is checked (an object of exactly those keys, texts of bounded length, at most
// kMaxEvents of them) and the whole batch is refused with 400 when one is not. Accepted events
// are appended, with the account and the time they were received, to "events.jsonl" of the
// server's events folder (--events-dir), rotated like the game's file but at 64 MiB, by a writer
// thread: answering never waits for the disk.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "online/EventLog.h"

#include "server/HttpMessage.h"

class FormFields;

class EventArchive {
public:
    static constexpr size_t kMaxEvents = 1000;
    static constexpr size_t kMaxNameBytes = 100;
    static constexpr size_t kMaxValueBytes = 1000;
    static constexpr std::uintmax_t kRotateBytes = 64ull * 1024 * 1024;

    explicit EventArchive(std::filesystem::path folder);

    // The lines to keep for `accountId`, or none with `error` set when the batch is refused.
    static bool Check(std::string_view accountId, std::string_view batch, std::string_view receivedTime,
                      std::vector<std::string>& lines, std::string& error);

    // The answer to the request of `accountId` with the batch in its form: 200 "OK", or 400.
    ServerResponse Receive(const std::string& accountId, const FormFields& form);

    // Waits until every accepted event is written (tests).
    void Flush() { log_.Flush(); }

private:
    EventLog log_;
};
