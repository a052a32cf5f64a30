#pragma once
// The only way the game reports events to the analytics service: an event name, with no
// parameter or with one text parameter. Nothing is read back and nothing waits for the service;
// a failure of the service never reaches play. Main thread only.
//
// The game connects its service at start (SetService): our own, EventLog, which keeps the events
// in "events.jsonl" of the data directory. Until one is connected every event is written to the
// debug log, so tools and tests run the same rules without one.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "rulecore/Enums.h"

class AnalysticManager {
public:
    // One event: its name and, when `parameterName` is not empty, one parameter.
    using Service = std::function<void(std::string_view event, std::string_view parameterName,
                                       std::string_view parameterValue)>;

    static void AnalysticStr(std::string_view _str);
    static void AnalysticStr(std::string_view _str, std::string_view _ParameterName,
                             std::string_view _ParameterValue);

    // Replaces the service and returns the one it replaces (so a scope can put it back); an
    // empty one goes back to the debug log.
    static Service SetService(Service service);

    // A service connected for a scope; the one before comes back when it ends.
    class ScopedService {
    public:
        explicit ScopedService(Service service) : previous_(SetService(std::move(service))) {}
        ~ScopedService() { SetService(std::move(previous_)); }
        ScopedService(const ScopedService&) = delete;
        ScopedService& operator=(const ScopedService&) = delete;

    private:
        Service previous_;
    };

    // The event name parts of a job ("Adventurer", "Priest", "Magician") and of a difficulty
    // ("Easy", "Normal", "Hard"); empty for any other value, which sends no event.
    static std::string_view JobPrefix(Job job);
    static std::string_view DifficultySuffix(StageDifficulty difficulty);

private:
    static Service& service();
};
