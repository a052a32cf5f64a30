/*
 * Converts wall-clock dates to and from ISO text and ticks. Text is read left to right by small
 * helpers that share one position, and only a value that passes the range check at the end is
 * returned. Ticks go through a day count from 0001-01-01 in both directions. ToIsoText and ToTicks
 * do not check their argument, so callers must pass a valid value.
 */
#include "engine/core/DateTimeText.h"

#include <charconv>
#include <cstdio>

namespace engine {

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kSecondsPerDay = 86'400;
// Days from 0001-01-01 to 10000-01-01: the tick range of the format.
constexpr int64_t kDaysInRange = 3'652'059;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table directly, so it must already be within 1..12.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 0001-01-01 of a date in the proleptic Gregorian calendar.
int64_t DaysBefore(int year, int month, int day) {
    const int64_t y = year - 1;
    // Leap days of the full years before this one: for 2001, y is 2000 and the sum is 730000 + 500
    // - 20 + 5 = 730485.
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days + day - 1;
}

// Reads exactly `digits` decimal digits at `at` and moves past them.
bool ReadNumber(std::string_view text, size_t& at, size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    for (size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    // The loop above has proved that all characters are digits, and callers ask for at most four,
    // so the conversion cannot fail or overflow.
    std::from_chars(text.data() + at, text.data() + at + digits, out);
    at += digits;
    return true;
}

bool Expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

bool IsValidDateTime(const LocalDateTime& v) {
    // The month is tested before the day because DaysInMonth must not see a month outside its
    // table.
    return v.year >= 1 && v.year <= 9999 && v.month >= 1 && v.month <= 12 && v.day >= 1 &&
           v.day <= DaysInMonth(v.year, v.month) && v.hour >= 0 && v.hour < 24 && v.minute >= 0 &&
           v.minute < 60 && v.second >= 0 && v.second < 60;
}

std::string ToIsoText(const LocalDateTime& v) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", v.year, v.month, v.day, v.hour,
                  v.minute, v.second);
    return text;
}

std::optional<LocalDateTime> FromIsoText(std::string_view text) {
    LocalDateTime v;
    size_t at = 0;
    if (!ReadNumber(text, at, 4, v.year) || !Expect(text, at, '-') || !ReadNumber(text, at, 2, v.month) ||
        !Expect(text, at, '-') || !ReadNumber(text, at, 2, v.day)) {
        return std::nullopt;
    }
    if (at < text.size()) {
        if (!Expect(text, at, 'T') || !ReadNumber(text, at, 2, v.hour) || !Expect(text, at, ':') ||
            !ReadNumber(text, at, 2, v.minute) || !Expect(text, at, ':') ||
            !ReadNumber(text, at, 2, v.second)) {
            return std::nullopt;
        }
        if (at < text.size() && text[at] == '.') {
            ++at;
            const size_t first = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
            // A dot needs at least one digit after it, so "09:05:00." is rejected.
            if (at == first) return std::nullopt;
        }
        if (at < text.size() && text[at] == 'Z') {
            ++at;
        } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
            int hours = 0, minutes = 0;
            if (!ReadNumber(text, at, 2, hours) || !Expect(text, at, ':') ||
                !ReadNumber(text, at, 2, minutes) || hours > 23 || minutes > 59) {
                return std::nullopt;
            }
        }
    }
    // Leftover characters make the whole text invalid, and only here are fields such as month 13
    // or February 30 caught.
    if (at != text.size() || !IsValidDateTime(v)) return std::nullopt;
    return v;
}

int64_t ToTicks(const LocalDateTime& v) {
    // DaysBefore returns 64 bits, which keeps the product from overflowing int.
    const int64_t seconds =
        DaysBefore(v.year, v.month, v.day) * kSecondsPerDay + v.hour * 3600 + v.minute * 60 + v.second;
    return seconds * kTicksPerSecond;
}

std::optional<LocalDateTime> FromTicks(int64_t ticks) {
    // The limit itself is 10000-01-01 and is excluded, which keeps the year at 9999 or below.
    if (ticks < 0 || ticks >= kDaysInRange * kSecondsPerDay * kTicksPerSecond) return std::nullopt;
    const int64_t seconds = ticks / kTicksPerSecond;
    int64_t days = seconds / kSecondsPerDay;
    const int64_t inDay = seconds % kSecondsPerDay;
    LocalDateTime v;
    v.hour = static_cast<int>(inDay / 3600);
    v.minute = static_cast<int>(inDay / 60 % 60);
    v.second = static_cast<int>(inDay % 60);
    // Whole 400-year cycles first, then years one by one (at most 400 steps).
    v.year = 1 + static_cast<int>(days / 146'097) * 400;
    days %= 146'097;
    // With 365 days left in year 1 the loop steps to year 2 with 0 left, which is January 1.
    while (days >= (IsLeapYear(v.year) ? 366 : 365)) {
        days -= IsLeapYear(v.year) ? 366 : 365;
        ++v.year;
    }
    v.month = 1;
    // The remaining days count from zero, so 31 left in January means February 1. The remainder is
    // shorter than the year, so the loop ends by December.
    while (days >= DaysInMonth(v.year, v.month)) {
        days -= DaysInMonth(v.year, v.month);
        ++v.month;
    }
    v.day = static_cast<int>(days) + 1;
    return v;
}

}  // namespace engine
