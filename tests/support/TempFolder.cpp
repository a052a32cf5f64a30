/*
 * Claims a randomly named directory under the system's temporary one, writes test files into it
 * and deletes the whole tree on destruction.
 */
#include "tests/support/TempFolder.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

TempFolder::TempFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("reeldebt-test-" + std::to_string(random()));
        // False means the name is already taken, so the loop draws another; other errors throw.
        if (std::filesystem::create_directory(candidate)) {
            path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::filesystem::path TempFolder::Write(std::string_view name, std::string_view text) const {
    const std::filesystem::path file = path / name;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line ends as given.
    std::ofstream stream(file, std::ios::binary);
    stream << text;
    if (!stream) throw std::runtime_error("cannot write " + file.string());
    return file;
}
