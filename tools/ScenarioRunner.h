#pragma once
// Plays a scenario: a run set up exactly as a JSON object describes it (content changes, run
// fields, which items stand where in the first spin, the random draws), spun headlessly on the
// fast-forward clock, and reported spin by spin. Authors reproduce a rule's worked example with
// it; tests drive whole spins through it. docs/spin.md lists every key.
//
// The process-wide content, run state and random sources are replaced while a scenario runs and
// put back afterwards.

#include <string>
#include <string_view>

#include "catalogue/JsonValue.h"

struct ScenarioResult {
    int exitCode = 0;  // 0 played; 2 the scenario is malformed (error names the key)
    Json output;       // {"spins": [...], "run": {...}} when played
    std::string error;
};

class ScenarioRunner {
public:
    // The scenario as text: malformed JSON is a malformed scenario.
    static ScenarioResult RunText(std::string_view scenarioText);
    static ScenarioResult Run(const Json& scenario);
};
