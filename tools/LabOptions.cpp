/*
 * Parses a command's words by claiming: Flag, Value and Positionals mark the indexes they used,
 * and ReportLeftovers complains about the rest. Commands therefore ask for every option first, and
 * must take positionals after valued options, or a value would be mistaken for one.
 */
#include "tools/LabOptions.h"

#include "catalogue/ContentLoader.h"

LabOptions::LabOptions(LabArgs args) : words(args.begin(), args.end()) {}

// Claims the first match only, so a repeated flag is later reported as unknown.
bool LabOptions::Flag(std::string_view name) {
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == name) {
            claimed.insert(i);
            return true;
        }
    }
    return false;
}

// Accepts "--content=DIR" and "--content DIR"; the first form may give an empty string. A name at
// the end of the line is noted in missingValues, so nullopt there still makes ReportLeftovers
// fail, unlike an option that is absent.
std::optional<std::string> LabOptions::Value(std::string_view name) {
    const std::string prefix = std::string(name) + "=";
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].starts_with(prefix)) {
            claimed.insert(i);
            return words[i].substr(prefix.size());
        }
        if (words[i] == name) {
            claimed.insert(i);
            if (i + 1 >= words.size()) {
                missingValues.emplace_back(name);
                return std::nullopt;
            }
            claimed.insert(i + 1);
            return words[i + 1];
        }
    }
    return std::nullopt;
}

std::vector<std::string> LabOptions::Positionals() {
    std::vector<std::string> found;
    for (size_t i = 0; i < words.size(); ++i) {
        if (claimed.contains(i) || words[i].starts_with("-")) continue;
        claimed.insert(i);
        found.push_back(words[i]);
    }
    return found;
}

std::filesystem::path LabOptions::ContentFolder() {
    const std::optional<std::string> folder = Value("--content");
    return folder ? std::filesystem::path(*folder) : ContentLoader::DefaultFolder();
}

bool LabOptions::ReportLeftovers(std::string_view command, std::ostream& err) const {
    bool clean = true;
    for (const std::string& name : missingValues) {
        err << "reeldebt-lab " << command << ": " << name << " needs a value\n";
        clean = false;
    }
    for (size_t i = 0; i < words.size(); ++i) {
        if (claimed.contains(i)) continue;
        err << "reeldebt-lab " << command << ": unknown argument \"" << words[i] << "\" (see --help)\n";
        clean = false;
    }
    return clean;
}
