/*
 * Checks the two conversions of a local date and time, to a tick count and to ISO text, in both
 * directions, with the limits of the range and input that has to be refused.
 */
#include "engine/core/DateTimeText.h"

#include <gtest/gtest.h>

using engine::LocalDateTime;

TEST(DateTimeText, TicksCountFromTheFirstDayOfYearOneLikeTheSaveFormat) {
    struct Case {
        LocalDateTime value;
        int64_t ticks;
    };
    // Reference values of the format: 2000-01-01 and the last second of 9999.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0},
        {{2000, 1, 1, 0, 0, 0}, 630'822'816'000'000'000},
        {{2024, 2, 29, 13, 45, 30}, 638'448'111'300'000'000},
        {{9999, 12, 31, 23, 59, 59}, 3'155'378'975'990'000'000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ToTicks(c.value), c.ticks) << engine::ToIsoText(c.value);
        EXPECT_EQ(engine::FromTicks(c.ticks), c.value) << c.ticks;
    }
    // A second holds 10,000,000 ticks, so this is one tick short of the next one: the fraction is
    // cut off, not rounded.
    EXPECT_EQ(engine::FromTicks(630'822'816'009'999'999), (LocalDateTime{2000, 1, 1, 0, 0, 0}));
    EXPECT_FALSE(engine::FromTicks(-1));
    // One second after the last row, which is the first tick of year 10000.
    EXPECT_FALSE(engine::FromTicks(3'155'378'976'000'000'000));
}

TEST(DateTimeText, IsoTextReadsWhatItWritesAndRefusesDatesThatDoNotExist) {
    const LocalDateTime value{2026, 12, 24, 9, 5, 7};
    EXPECT_EQ(engine::ToIsoText(value), "2026-12-24T09:05:07");
    EXPECT_EQ(engine::FromIsoText("2026-12-24T09:05:07"), value);
    // The fraction and the zone are read but dropped; the -05:00 below does not shift the hour
    // either.
    EXPECT_EQ(engine::FromIsoText("2026-12-24T09:05:07.25Z"), value);
    EXPECT_EQ(engine::FromIsoText("2026-12-24T09:05:07-05:00"), value);
    EXPECT_EQ(engine::FromIsoText("2024-02-29"), (LocalDateTime{2024, 2, 29, 0, 0, 0}));
    for (const char* bad :
         {"", "2023-02-29", "2026-13-01T00:00:00", "2026-12-24T24:00:00", "2026-12-24 09:05:07",
          "2026-12-24T09:05", "0000-01-01", "2026-12-24T09:05:07.", "2026-12-24T09:05:07+9"}) {
        EXPECT_FALSE(engine::FromIsoText(bad)) << bad;
    }
}
