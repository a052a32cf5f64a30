/*
 * Answers "now" through one shared calendar pointer: Use() sets it, and Now() reads it on each
 * call, falling back to a device calendar while it is null.
 */
#include "presentation/QuestClock.h"

#include "engine/core/SystemCalendar.h"

namespace {

// Returns the pointer itself by reference, so that Use() can assign to it.
const engine::Calendar*& Installed() {
    static const engine::Calendar* calendar = nullptr;
    return calendar;
}

}  // namespace

engine::LocalDateTime QuestClock::Now() {
    static const engine::SystemCalendar device;
    const engine::Calendar* calendar = Installed();
    return (calendar ? *calendar : static_cast<const engine::Calendar&>(device)).Now();
}

void QuestClock::Use(const engine::Calendar* calendar) {
    Installed() = calendar;
}
