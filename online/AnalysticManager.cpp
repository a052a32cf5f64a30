/*
 * Routes each named event to the connected service or, while none is connected, to one line of the
 * debug log. Both AnalysticStr forms end in the three-argument one, which reads the same stored
 * service that SetService replaces.
 */
#include "online/AnalysticManager.h"

#include <utility>

#include "engine/core/Log.h"

AnalysticManager::Service& AnalysticManager::service() {
    // Created on first use, so a call made during static initialisation still finds it
    // constructed.
    static Service connected;
    return connected;
}

void AnalysticManager::AnalysticStr(std::string_view _str) {
    AnalysticStr(_str, {}, {});
}

void AnalysticManager::AnalysticStr(std::string_view _str, std::string_view _ParameterName,
                                    std::string_view _ParameterValue) {
    if (_str.empty()) return;
    if (const Service& send = service()) {
        send(_str, _ParameterName, _ParameterValue);
        return;
    }
    // Event Pay_Tax with parameter Turn and value 3 gives "analytics: Pay_Tax Turn=3".
    std::string line = "analytics: ";
    line += _str;
    if (!_ParameterName.empty()) {
        line += " ";
        line += _ParameterName;
        line += "=";
        line += _ParameterValue;
    }
    engine::LogDebug(line);
}

AnalysticManager::Service AnalysticManager::SetService(Service service) {
    return std::exchange(AnalysticManager::service(), std::move(service));
}

std::string_view AnalysticManager::JobPrefix(Job job) {
    switch (job) {
        case Job::Adventurer:
            return "Adventurer";
        case Job::Priest:
            return "Priest";
        case Job::Magician:
            return "Magician";
    }
    // Reached by a value outside the enumerators, such as one cast from an integer.
    return {};
}

std::string_view AnalysticManager::DifficultySuffix(StageDifficulty difficulty) {
    switch (difficulty) {
        case StageDifficulty::Easy:
            return "Easy";
        case StageDifficulty::Normal:
            return "Normal";
        case StageDifficulty::Hard:
            return "Hard";
    }
    return {};
}
