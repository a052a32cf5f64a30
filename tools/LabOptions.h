#pragma once
// The options of one command line: "--name value", "--name=value" and bare flags. Every option
// a command reads is claimed; whatever is left is a usage error, so a misspelt option is never
// silently ignored.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/LabCommand.h"

class LabOptions {
public:
    explicit LabOptions(LabArgs args);

    bool Flag(std::string_view name);
    std::optional<std::string> Value(std::string_view name);
    // When the command line asks for help (--help or -h): prints `help` to out and returns true.
    bool AnswersHelp(std::string_view help, std::ostream& out) {
        if (!Flag("--help") && !Flag("-h")) return false;
        out << help;
        return true;
    }

    // The words that are not options, claimed; call after every option has been read, so an
    // option's value is not taken for one.
    std::vector<std::string> Positionals();

    // --content DIR, else the REELDEBT_CONTENT environment variable, else the shipped content.
    std::filesystem::path ContentFolder();

    // Reports unclaimed words and options given without their value; true when there were none.
    bool ReportLeftovers(std::string_view command, std::ostream& err) const;

private:
    std::vector<std::string> words;
    std::set<size_t> claimed;
    std::vector<std::string> missingValues;
};
