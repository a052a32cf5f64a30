/*
 * Holds settings as plain text in one ordered map and converts a value only when a typed getter
 * asks for it. Files, in-memory text and command-line options all end in Set, so whichever source
 * is applied last wins for a key. SaveFile writes the map back in the syntax LoadText parses,
 * which ties its quoting to the trimming and unquoting done there. A missing key gives the
 * fallback silently, while text that doesn't parse also logs a warning.
 */
#include "engine/core/Settings.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

// The result is a view into the caller's characters, so it must not outlive them. Text that is all
// whitespace gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

void WarnUnparsed(std::string_view key, std::string_view value, std::string_view type) {
    LogWarning("Setting \"" + std::string(key) + "\" is not " + std::string(type) + ": \"" +
               std::string(value) + "\"; using its default");
}

// Succeeds only if the whole trimmed text is one number in range: for an integer, "12" parses, but
// "12.5" stops at the dot and gives nullopt.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a minus sign but no leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

bool Settings::LoadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    LoadText(text.str(), path.string());
    return true;
}

bool Settings::SaveFile(const std::filesystem::path& path) const {
    std::ostringstream text;
    for (const auto& [key, value] : values_) {
        // LoadText trims a value and then strips one pair of quotes, so a value that would lose
        // something gets an extra pair here. A value stored as "a" with its quotes is written as
        // ""a"" and reads back as "a".
        const bool quote =
            !value.empty() && (value != Trim(value) || (value.front() == '"' && value.back() == '"'));
        text << key << " = " << (quote ? "\"" + value + "\"" : value) << '\n';
    }
    std::error_code error;
    // A failure here is not checked, since opening the temporary file then fails and returns
    // false.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".new";
    {
        // The inner scope closes the stream before the rename, which some platforms refuse for an
        // open file.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file || !(file << text.str()) || !file.flush()) return false;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // Logged before the cleanup, because remove overwrites the error code.
        LogWarning("cannot write " + path.string() + ": " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

void Settings::LoadText(std::string_view text, std::string_view origin) {
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;

        line = Trim(line);
        // The mark hides any spaces behind it from the first Trim, hence the second one.
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line = Trim(line.substr(3));  // UTF-8 mark
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        // The first '=' splits the line, so "a = b=c" sets a to "b=c".
        const std::size_t equals = line.find('=');
        const std::string_view key =
            equals == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, equals));
        // Catches both a line without '=' and one with nothing before it, so equals is a real
        // position below.
        if (key.empty()) {
            LogWarning(std::string(origin) + ":" + std::to_string(lineNumber) +
                       ": expected key = value, skipped");
            continue;
        }
        std::string_view value = Trim(line.substr(equals + 1));
        // The size check keeps a lone quote from counting as both ends of a pair.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        Set(key, value);
    }
}

std::vector<std::string> Settings::ApplyCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A single-dash argument such as "-v" is positional, as is everything after the first bare
        // "--".
        if (optionsEnded || !arg.starts_with("--") || arg.size() == 2) {
            if (arg == "--" && !optionsEnded) {
                optionsEnded = true;
            } else {
                positional.emplace_back(arg);
            }
            continue;
        }
        const std::string_view option = arg.substr(2);
        const std::size_t equals = option.find('=');
        if (equals != std::string_view::npos) {
            Set(option.substr(0, equals), option.substr(equals + 1));
        } else if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
            // The next argument is consumed as the value unless it starts with "--", so "--offset
            // -5" works, but a flag followed by a positional argument needs the --flag=true form.
            Set(option, argv[++i]);
        } else {
            Set(option, "true");
        }
    }
    return positional;
}

void Settings::Merge(const Settings& overrides) {
    for (const auto& [key, value] : overrides.values_) values_[key] = value;
}

void Settings::Set(std::string_view key, std::string_view value) {
    // The map's transparent comparator lets find take the view without building a string.
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = value;
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
}

void Settings::Remove(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
}

bool Settings::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<std::string> Settings::Find(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    return found != values_.end() ? found->second : std::string(fallback);
}

std::int64_t Settings::GetInt(std::string_view key, std::int64_t fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (const auto value = ParseNumber<std::int64_t>(found->second)) return *value;
    WarnUnparsed(key, found->second, "a whole number");
    return fallback;
}

double Settings::GetDouble(std::string_view key, double fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const auto value = ParseNumber<double>(found->second);
    // std::from_chars also accepts "inf" and "nan", which are treated here as unparsed.
    if (value && std::isfinite(*value)) return *value;
    WarnUnparsed(key, found->second, "a number");
    return fallback;
}

float Settings::GetFloat(std::string_view key, float fallback) const {
    return static_cast<float>(GetDouble(key, fallback));
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const std::string value = Lower(Trim(found->second));
    if (value == "true" || value == "yes" || value == "on" || value == "1") return true;
    if (value == "false" || value == "no" || value == "off" || value == "0") return false;
    WarnUnparsed(key, found->second, "true or false");
    return fallback;
}

}  // namespace engine
