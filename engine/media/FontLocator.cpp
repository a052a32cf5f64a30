/*
 * Finds the file for a font face. A path chosen in the settings is decisive; without one, the data
 * directories are tried in order and the first regular file wins. When nothing is found, the
 * exception tells the user which paths were tried, which package to install and which setting to
 * use.
 */
#include "engine/media/FontLocator.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace engine {
namespace {

// Location below a data directory, as the Debian packages named by PackageFor install it.
const char* RelativePath(FontFace face) {
    switch (face) {
        case FontFace::Regular:
            return "fonts/truetype/nanum/NanumGothic.ttf";
        case FontFace::Bold:
            return "fonts/truetype/nanum/NanumGothicBold.ttf";
        case FontFace::Emoji:
            return "fonts/truetype/noto/NotoColorEmoji.ttf";
    }
    return "";
}

const std::string& Chosen(const FontPaths& paths, FontFace face) {
    switch (face) {
        case FontFace::Regular:
            return paths.regular;
        case FontFace::Bold:
            return paths.bold;
        case FontFace::Emoji:
            break;
    }
    return paths.emoji;
}

bool IsFile(const std::string& path) {
    // With an error code the check does not throw: a path that cannot be examined simply counts as
    // no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

FontPaths FontPaths::FromSettings(const Settings& settings) {
    return {settings.GetString(FontLocator::SettingFor(FontFace::Regular)),
            settings.GetString(FontLocator::SettingFor(FontFace::Bold)),
            settings.GetString(FontLocator::SettingFor(FontFace::Emoji))};
}

FontLocator::FontLocator(FontPaths chosen, std::vector<std::string> dataDirs)
    : chosen_(std::move(chosen)), dataDirs_(std::move(dataDirs)) {}

// An unset and an empty variable both give the default list. Empty parts are skipped, so
// "/opt/share::/srv/share" yields those two directories and then /usr/share. A directory may
// appear twice, which costs one more lookup and repeats its path in the error message.
std::vector<std::string> FontLocator::SystemDataDirs() {
    const char* env = std::getenv("XDG_DATA_DIRS");
    const std::string dirs = env && *env ? env : "/usr/local/share:/usr/share";
    std::vector<std::string> out;
    std::stringstream stream(dirs);
    for (std::string dir; std::getline(stream, dir, ':');)
        if (!dir.empty()) out.push_back(dir);
    // Debian's own location even when XDG_DATA_DIRS leaves it out.
    out.push_back("/usr/share");
    return out;
}

const char* FontLocator::PackageFor(FontFace face) {
    return face == FontFace::Emoji ? "fonts-noto-color-emoji" : "fonts-nanum";
}

const char* FontLocator::SettingFor(FontFace face) {
    switch (face) {
        case FontFace::Regular:
            return "font-regular";
        case FontFace::Bold:
            return "font-bold";
        case FontFace::Emoji:
            break;
    }
    return "font-emoji";
}

std::string FontLocator::Find(FontFace face) const {
    const std::string& chosen = Chosen(chosen_, face);
    if (!chosen.empty()) {
        // A chosen path that does not exist throws instead of falling back to the data
        // directories, so a mistyped setting is noticed rather than hidden by another font.
        if (IsFile(chosen)) return chosen;
        throw FontMissingError("font file " + chosen + " (setting " + SettingFor(face) + ") does not exist");
    }
    std::string looked;
    for (const std::string& dir : dataDirs_) {
        // For the regular face, /usr/share gives /usr/share/fonts/truetype/nanum/NanumGothic.ttf.
        const std::string path = dir + "/" + RelativePath(face);
        if (IsFile(path)) return path;
        // Collects the failed paths, separated by commas, for the message below; it stays empty if
        // there are no directories.
        looked += (looked.empty() ? "" : ", ") + path;
    }
    const std::string file = std::filesystem::path(RelativePath(face)).filename().string();
    throw FontMissingError("font " + file + " not found (looked at " + looked +
                           "); install the Debian package " + PackageFor(face) + " (apt-get install " +
                           PackageFor(face) + ") or set " + SettingFor(face) + " to the font file");
}

}  // namespace engine
