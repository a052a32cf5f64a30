/*
 * Gives backends without their own asynchronous writes a fallback: each *Then form runs the
 * virtual blocking write on the calling thread, so `done` has already run when it returns.
 */
#include "server/RecordStore.h"

namespace {

// A blocking write run at once, its outcome told to `done` as a handed-over write would be.
template <typename Write>
void RunThen(Write&& write, const RecordStore::WriteDone& done) {
    std::exception_ptr failure;
    try {
        write();
    } catch (...) {
        failure = std::current_exception();
    }
    // Kept outside the try, so an exception thrown by `done` itself reaches the caller instead of
    // triggering a second call.
    done(failure);
}

}  // namespace

std::string_view RunOutcomeName(RunOutcome outcome) {
    return outcome == RunOutcome::Clear ? "clear" : "fail";
}

void RecordStore::SaveLatestThen(std::string_view accountId, std::string_view playerData,
                                 std::string_view stageData, WriteDone done) {
    // Capturing by reference is enough, as the lambda finishes before RunThen returns.
    RunThen([&] { SaveLatest(accountId, playerData, stageData); }, done);
}

void RecordStore::AppendRunThen(std::string_view accountId, RunOutcome outcome, std::string_view stageData,
                                std::string_view gameVersion, int64_t unixMillis, WriteDone done) {
    RunThen([&] { AppendRun(accountId, outcome, stageData, gameVersion, unixMillis); }, done);
}
