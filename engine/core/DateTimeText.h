#pragma once
// Two outside forms of a local date and time: ISO 8601 text ("2026-12-24T09:05:00") and .NET
// ticks (100-nanosecond steps since 0001-01-01 00:00:00, the form save files store). Both are
// wall-clock values; no time zone is applied.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Calendar.h"

namespace engine {

// Whether every field lies in its range (year 1..9999, a day that exists in its month, ...).
bool IsValidDateTime(const LocalDateTime& value);

// "YYYY-MM-DDTHH:MM:SS".
std::string ToIsoText(const LocalDateTime& value);
// Reads "YYYY-MM-DDTHH:MM:SS" with optional fractional seconds (dropped) and an optional "Z" or
// "+HH:MM"/"-HH:MM" offset (ignored: the value is the wall clock as written). A date alone
// ("YYYY-MM-DD") is midnight. Nothing for any other text or a date that does not exist.
std::optional<LocalDateTime> FromIsoText(std::string_view text);

// Ticks of a valid value; whole seconds only.
int64_t ToTicks(const LocalDateTime& value);
// The value of a tick count in 0 .. the last tick of 9999-12-31; sub-second ticks are dropped.
std::optional<LocalDateTime> FromTicks(int64_t ticks);

}  // namespace engine
