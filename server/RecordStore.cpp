#include "server/RecordStore.h"

std::string_view RunOutcomeName(RunOutcome outcome) {
    return outcome == RunOutcome::Clear ? "clear" : "fail";
}
