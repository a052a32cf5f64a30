#pragma once
// One reeldebt-lab command. Commands write their results to `out` and their complaints to
// `err` and return the process exit code (0 success, 1 the content or run has problems, 2 the
// command line is wrong), so tests run them in-process.

#include <ostream>
#include <span>
#include <string>
#include <string_view>

using LabArgs = std::span<const std::string>;

struct LabCommand {
    std::string_view name;
    std::string_view summary;  // one line for the tool's --help
    std::string_view help;     // the command's --help
    int (*run)(LabArgs args, std::ostream& out, std::ostream& err);
};

namespace lab_exit {
constexpr int Ok = 0;
constexpr int Problems = 1;
constexpr int Usage = 2;
}  // namespace lab_exit
