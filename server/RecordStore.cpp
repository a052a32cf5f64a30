#include "server/RecordStore.h"

std::string_view RunOutcomeName(RunOutcome outcome) {
    return outcome == RunOutcome::Clear ? "clear" : "fail";
}

void RecordStore::SaveLatestThen(std::string accountId, std::string playerData, std::string stageData,
                                 WriteDone done) {
    std::exception_ptr failure;
    try {
        SaveLatest(accountId, playerData, stageData);
    } catch (...) {
        failure = std::current_exception();
    }
    done(failure);
}

void RecordStore::AppendRunThen(std::string accountId, RunOutcome outcome, std::string stageData,
                                std::string gameVersion, int64_t unixMillis, WriteDone done) {
    std::exception_ptr failure;
    try {
        AppendRun(accountId, outcome, stageData, gameVersion, unixMillis);
    } catch (...) {
        failure = std::current_exception();
    }
    done(failure);
}
