/*
 * Takes a batch of analytics events from a form, validates it and queues it for the log. Receive
 * hands the text to Check, which rebuilds each event as one output line with the account and the
 * receiving time. Lines reach the log only after the whole batch has passed, so a refused batch
 * leaves nothing there.
 */
#include "server/EventArchive.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "server/FormFields.h"

namespace {

// The limit counts bytes, not characters. The type test comes first because get_ref throws on a
// value that is not a string.
bool BoundedText(const nlohmann::json& value, size_t maxBytes, bool mayBeEmpty) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    return text.size() <= maxBytes && (mayBeEmpty || !text.empty());
}

}  // namespace

EventArchive::EventArchive(std::filesystem::path folder) : log_(std::move(folder), kRotateBytes) {}

bool EventArchive::Check(std::string_view accountId, std::string_view batch, std::string_view receivedTime,
                         std::vector<std::string>& lines, std::string& error) {
    lines.clear();
    size_t number = 0;
    for (size_t start = 0; start < batch.size();) {
        size_t end = batch.find('\n', start);
        if (end == std::string_view::npos) end = batch.size();
        const std::string_view text = batch.substr(start, end - start);
        // Steps past the newline. When the last line has none, end is the batch size and start
        // lands one beyond it, which ends the loop.
        start = end + 1;
        // Blank lines are not counted: in "a", a blank line and "b", an error in "b" is reported
        // as event 2.
        if (text.empty()) continue;
        ++number;
        const std::string where = "event " + std::to_string(number) + ": ";
        // Tested before parsing, so exactly 1000 events pass and the next line with text refuses
        // the batch.
        if (lines.size() == kMaxEvents) {
            error = "a batch holds at most " + std::to_string(kMaxEvents) + " events";
            return false;
        }
        // With exceptions switched off, malformed text gives a discarded value instead of
        // throwing.
        const nlohmann::json event = nlohmann::json::parse(text, nullptr, false);
        if (event.is_discarded() || !event.is_object()) {
            error = where + "not a JSON object";
            return false;
        }
        for (const auto& [key, value] : event.items()) {
            if (key != "time" && key != "event" && key != "param" && key != "value") {
                error = where + "unknown key \"" + key + "\"";
                return false;
            }
        }
        const bool hasParam = event.contains("param");
        // The order matters: indexing a const JSON object with a missing key is undefined, so
        // contains comes before each access. Once hasParam is known to equal the presence of
        // "value", testing hasParam alone is enough to read both.
        if (!event.contains("time") || !BoundedText(event["time"], 40, false) || !event.contains("event") ||
            !BoundedText(event["event"], kMaxNameBytes, false) || hasParam != event.contains("value") ||
            (hasParam && (!BoundedText(event["param"], kMaxNameBytes, false) ||
                          !BoundedText(event["value"], kMaxValueBytes, true)))) {
            error = where + "needs \"time\" and \"event\" texts, and \"param\" with \"value\" or neither";
            return false;
        }
        // The ordered type keeps the keys as inserted, with param and value last.
        nlohmann::ordered_json kept{{"time", event["time"]},
                                    {"received", receivedTime},
                                    {"account", accountId},
                                    {"event", event["event"]}};
        if (hasParam) {
            kept["param"] = event["param"];
            kept["value"] = event["value"];
        }
        // An indent of -1 keeps the event on one line, and newlines inside texts are escaped, so
        // one line remains one event. Invalid UTF-8 is replaced rather than making dump throw.
        lines.push_back(kept.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
    return true;
}

ServerResponse EventArchive::Receive(const std::string& accountId, const FormFields& form) {
    const std::string* batch = form.Find("Events");
    if (!batch) return ServerResponse::Text(400, "missing field \"Events\"");
    std::vector<std::string> lines;
    std::string error;
    if (!Check(accountId, *batch, EventLog::TimeText(std::chrono::system_clock::now()), lines, error)) {
        return ServerResponse::Text(400, error);
    }
    for (std::string& line : lines) log_.AppendLine(std::move(line));
    return ServerResponse::Text(200, "OK");
}
