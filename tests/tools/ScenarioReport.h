#pragma once
// Worked examples played through the scenario runner (`reeldebt-lab scenario`) and their report
// checked against the values worked out by hand: each entry is a JSON pointer into the report and
// the JSON text of the value expected there.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/ScenarioRunner.h"

using ReportValues = std::vector<std::pair<const char*, const char*>>;  // report path -> JSON value

inline void ExpectReport(const std::string& scenario, const ReportValues& expected) {
    const ScenarioResult result = ScenarioRunner::RunText(scenario);
    ASSERT_EQ(result.exitCode, 0) << result.error;
    for (const auto& [path, value] : expected) {
        const Json::json_pointer pointer(path);
        ASSERT_TRUE(result.output.contains(pointer)) << path;
        EXPECT_EQ(result.output.at(pointer), Json::parse(value)) << path;
    }
}
