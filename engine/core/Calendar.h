#pragma once
// The local date and time, behind an interface so that rules reading "today" (daily quests)
// can be tested with a fixed day.

#include <compare>

namespace engine {

struct LocalDateTime {
    int year = 1;  // the default is the earliest date: 0001-01-01 00:00:00
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool SameDate(const LocalDateTime& other) const {
        return year == other.year && month == other.month && day == other.day;
    }
    auto operator<=>(const LocalDateTime&) const = default;
};

class Calendar {
public:
    virtual ~Calendar() = default;
    virtual LocalDateTime Now() const = 0;
};

}  // namespace engine
