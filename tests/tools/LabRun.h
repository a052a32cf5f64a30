#pragma once
// One `reeldebt-lab` command run in the test process: its exit code and what it printed.

#include <sstream>
#include <string>
#include <vector>

#include "tools/Lab.h"

struct LabRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline LabRun Lab(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    LabRun run;
    run.exitCode = RunLab(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}
