#pragma once
// The build's and the player's settings: a small key=value file plus command-line overrides.
//
// File format, one setting per line:
//     # a comment (also ';'), blank lines are ignored
//     server-url = https://records.example.com/
//     cipher-key = "  keeps spaces "     (double quotes keep surrounding spaces)
// Keys and values are trimmed; a value runs to the end of the line (so '#' inside a value is
// kept); a later line wins over an earlier one.
//
// Command line: --key=value, --key value, or a lone --flag (which means "true"); "--" ends the
// options. Everything that is not an option is returned as a positional argument.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings {
public:
    // Reads a settings file, adding to (and overriding) what is already set. A missing file is
    // not an error (false, nothing changes); malformed lines are logged and skipped.
    bool LoadFile(const std::filesystem::path& path);
    // Writes every setting as `key = value`, one a line, in a form LoadFile reads back exactly
    // (values with surrounding spaces or quotes are quoted). Written beside the file and renamed
    // over it, so a crash never leaves half a file. False when it could not be written.
    bool SaveFile(const std::filesystem::path& path) const;
    // The same for text already in memory; `origin` names it in warnings.
    void LoadText(std::string_view text, std::string_view origin = "settings");
    // Applies --key=value options (argv[0] is the program and skipped); returns the positional
    // arguments in order.
    std::vector<std::string> ApplyCommandLine(int argc, const char* const* argv);
    // Copies every setting of `overrides` over this one.
    void Merge(const Settings& overrides);

    void Set(std::string_view key, std::string_view value);
    void Remove(std::string_view key);
    bool Has(std::string_view key) const;
    std::optional<std::string> Find(std::string_view key) const;

    // Typed reads: the fallback when the key is missing; a value that does not parse as the type
    // is logged as a warning and also gives the fallback.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    std::int64_t GetInt(std::string_view key, std::int64_t fallback) const;
    double GetDouble(std::string_view key, double fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    // true/false, yes/no, on/off, 1/0, in any case.
    bool GetBool(std::string_view key, bool fallback) const;

    const std::map<std::string, std::string, std::less<>>& All() const { return values_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
