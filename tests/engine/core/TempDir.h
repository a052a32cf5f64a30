#pragma once
// A fresh directory per test, removed afterwards. CTest runs cases in parallel processes, so
// the name includes the process id and the test's name.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

namespace coretest {

class TempDir {
public:
    TempDir() {
        const testing::TestInfo* const test = testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() / ("reeldebt-core-" + std::to_string(::getpid()) +
                                                          "-" + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace coretest
