// The stored forms of both records, byte for byte: the plain object graph, the encrypted file
// under the built-in key, and the JSON form the record server and the tools exchange. Files that
// players already have and records the server already holds must keep reading the same, so any
// change to these bytes has to be a deliberate change of format.
//
// After such a change, REELDEBT_UPDATE_GOLDEN=1 rewrites tests/persistence/golden/ from the
// current code (the cases are then skipped, not passed); review the difference before committing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "persistence/ZUR_FileIO.h"
#include "progression/PlayerDataJson.h"
#include "run/StageGameDataJson.h"
#include "support/SavedRecordSamples.h"

namespace fs = std::filesystem;

namespace {

fs::path GoldenFolder() {
    const char* source = std::getenv("REELDEBT_SOURCE_DIR");
    return fs::path(source ? source : ".") / "tests" / "persistence" / "golden";
}

bool Updating() {
    const char* update = std::getenv("REELDEBT_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Where the bytes first differ, so a failure says more than "not equal" about a 5 kB blob.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    return "sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size()) +
           ", first difference at byte " + std::to_string(at);
}

struct StoredForms {
    std::string plain;      // the object graph
    std::string encrypted;  // the save file's content
    std::string json;       // pretty-printed, one member a line
};

template <typename T>
StoredForms FormsOf(const T& record) {
    const std::vector<uint8_t> plain = nrbf::Serialize(record);
    const std::vector<uint8_t> encrypted = ZUR_FileIO::Func::Encode(record);
    return {
        {plain.begin(), plain.end()}, {encrypted.begin(), encrypted.end()}, ToJson(record).dump(2) + "\n"};
}

struct GoldenCase {
    const char* name;
    std::function<StoredForms()> forms;
};

// Names a case by its record, not by its bytes.
void PrintTo(const GoldenCase& golden, std::ostream* out) {
    *out << golden.name;
}

class SaveGolden : public ::testing::TestWithParam<GoldenCase> {
protected:
    void SetUp() override { ZUR_FileIO::Func::UseBuiltInKey(); }
};

TEST_P(SaveGolden, EveryStoredFormIsTheSameAsBefore) {
    const GoldenCase& golden = GetParam();
    const StoredForms forms = golden.forms();
    const std::pair<const char*, const std::string*> files[] = {
        {".bin", &forms.plain}, {".save", &forms.encrypted}, {".json", &forms.json}};
    if (Updating()) {
        fs::create_directories(GoldenFolder());
        for (const auto& [extension, bytes] : files) {
            std::ofstream(GoldenFolder() / (std::string(golden.name) + extension), std::ios::binary)
                << *bytes;
        }
        GTEST_SKIP() << "rewrote the golden files of " << golden.name;
    }
    for (const auto& [extension, bytes] : files) {
        const fs::path path = GoldenFolder() / (std::string(golden.name) + extension);
        ASSERT_TRUE(fs::exists(path)) << path;
        const std::string expected = ReadFile(path);
        EXPECT_TRUE(expected == *bytes) << path << ": " << FirstDifference(expected, *bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, SaveGolden,
                         ::testing::Values(GoldenCase{"FullProfile", [] { return FormsOf(FullProfile()); }},
                                           GoldenCase{"NewProfile", [] { return FormsOf(PlayerData()); }},
                                           GoldenCase{"FullRun", [] { return FormsOf(FullRun()); }},
                                           GoldenCase{"NewRun", [] { return FormsOf(StageGameData()); }}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
