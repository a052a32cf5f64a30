#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when
// the object goes away.

#include <filesystem>
#include <string_view>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // Writes `text` to the file `name` inside the folder (creating subfolders) and returns its path.
    std::filesystem::path Write(std::string_view name, std::string_view text) const;

private:
    std::filesystem::path path;
};
