#include "server/RecordStore.h"

std::string_view RunOutcomeName(RunOutcome outcome) {
    return outcome == RunOutcome::Clear ? "clear" : "fail";
}

void RecordStore::SaveLatestThen(std::string_view accountId, std::string_view playerData,
                                 std::string_view stageData, WriteDone done) {
    std::exception_ptr failure;
    try {
        SaveLatest(accountId, playerData, stageData);
    } catch (...) {
        failure = std::current_exception();
    }
    done(failure);
}

void RecordStore::AppendRunThen(std::string_view accountId, RunOutcome outcome, std::string_view stageData,
                                std::string_view gameVersion, int64_t unixMillis, WriteDone done) {
    std::exception_ptr failure;
    try {
        AppendRun(accountId, outcome, stageData, gameVersion, unixMillis);
    } catch (...) {
        failure = std::current_exception();
    }
    done(failure);
}
