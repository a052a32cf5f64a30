/*
 * Feeds RequestLog::FormatLine entries whose path or duration is awkward, then parses each line
 * and compares the members with what went in. The entries differ in path and milliseconds and
 * share the rest, so a failing row points at one of those two. FormatLine gets the time as text,
 * which keeps the result independent of the clock.
 */
#include "server/RequestLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Every line is one JSON object with the entry's members, whether it was written directly (the
// usual case) or needed escaping.
TEST(RequestLogTest, EveryLineIsOneJsonObjectWithTheEntrysMembers) {
    struct Case {
        const char* what;
        std::string path;
        double milliseconds;
        std::string expectedPath;  // as read back
    };
    // Durations are logged to three decimals: 1.23456 becomes 1.235 and 0.0004 becomes 0.0. The
    // byte FF cannot occur in UTF-8 and reads back as EF BF BD, the replacement character U+FFFD.
    const Case cases[] = {
        {"plain", "/SavePlayerData.php", 1.23456, "/SavePlayerData.php"},
        {"whole milliseconds", "/LoadPlayerData.php", 2.0, "/LoadPlayerData.php"},
        {"very long", "/healthz", 123456789.0004, "/healthz"},
        {"under a microsecond", "/healthz", 0.0004, "/healthz"},
        {"refused before routing", "/x", -1, "/x"},
        {"quote and backslash", "/a\"b\\c", 0.5, "/a\"b\\c"},
        {"control character", "/a\tb", 0.5, "/a\tb"},
        {"UTF-8", "/\xED\x95\x9C", 0.5, "/\xED\x95\x9C"},
        {"not UTF-8", "/\xFF", 0.5, "/\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        RequestLogEntry entry;
        entry.method = "POST";
        entry.path = c.path;
        entry.status = 200;
        entry.milliseconds = c.milliseconds;
        entry.bytesIn = 13012;
        entry.bytesOut = 2;
        entry.remote = "127.0.0.1";
        const std::string line = RequestLog::FormatLine(entry, "2026-12-24T23:59:59.123Z");
        EXPECT_EQ(line.find('\n'), std::string::npos) << c.what;
        // With exceptions turned off, a malformed line gives a discarded value, which the
        // is_object() check catches.
        const nlohmann::json read = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(read.is_object()) << c.what << ": " << line;
        EXPECT_EQ(read.value("time", ""), "2026-12-24T23:59:59.123Z") << c.what;
        EXPECT_EQ(read.value("method", ""), "POST") << c.what;
        EXPECT_EQ(read.value("path", ""), c.expectedPath) << c.what;
        EXPECT_EQ(read.value("status", 0), 200) << c.what;
        EXPECT_EQ(read.value("bytes_in", 0), 13012) << c.what;
        EXPECT_EQ(read.value("bytes_out", 0), 2) << c.what;
        EXPECT_EQ(read.value("remote", ""), "127.0.0.1") << c.what;
        if (c.milliseconds < 0) {
            EXPECT_FALSE(read.contains("ms")) << c.what;
        } else {
            // A whole number of milliseconds has to stay a float, 2.0 and not 2.
            ASSERT_TRUE(read.contains("ms") && read["ms"].is_number_float()) << c.what << ": " << line;
            EXPECT_DOUBLE_EQ(read["ms"].get<double>(), std::round(c.milliseconds * 1000.0) / 1000.0)
                << c.what;
        }
        // Eight members with ms, seven without; an extra member fails here.
        EXPECT_EQ(read.size(), c.milliseconds < 0 ? 7u : 8u) << c.what;
    }
}

}  // namespace
