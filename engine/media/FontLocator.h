#pragma once
// Finds the three font files the game draws with. Korean text uses Nanum Gothic, pictures in text
// use Noto Color Emoji; both come from Debian packages. A setting can point at other files (phones
// ship them with the app). A missing font stops the start with the package to install.

#include "engine/core/Settings.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

enum class FontFace { Regular, Bold, Emoji };

// Files chosen by a setting; an empty entry means "find the installed package's file".
struct FontPaths {
    std::string regular;
    std::string bold;
    std::string emoji;

    // From the settings "font-regular", "font-bold" and "font-emoji".
    static FontPaths FromSettings(const Settings& settings);
};

class FontMissingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FontLocator {
public:
    // `dataDirs` are the roots searched for fonts/truetype/... (XDG_DATA_DIRS on the desktop).
    explicit FontLocator(FontPaths chosen, std::vector<std::string> dataDirs = SystemDataDirs());

    // The file for `face`; throws FontMissingError naming the file, where it looked and the package.
    std::string Find(FontFace face) const;

    static std::vector<std::string> SystemDataDirs();
    static const char* PackageFor(FontFace face);
    static const char* SettingFor(FontFace face);

private:
    FontPaths chosen_;
    std::vector<std::string> dataDirs_;
};

}  // namespace engine
