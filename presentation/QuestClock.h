#pragma once
// The clock the daily quests read "now" from: when they are due at the title, and the countdown
// the quest popup shows while a box waits for the next day. The device's local clock unless a
// test or a replay puts another in its place.

#include "engine/core/Calendar.h"

class QuestClock {
public:
    static engine::LocalDateTime Now();
    // Reads `calendar` from now on (it must outlive its use); null goes back to the device's clock.
    static void Use(const engine::Calendar* calendar);
};
