// Damaged, truncated, foreign and hostile save streams (tests/persistence/corpus, made by its
// make_damaged.py) replayed through the reader under the sanitizers: each one is refused or read,
// never a crash, a hang or a runaway allocation. The fuzzer (tests/fuzz) starts from the same files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "persistence/SaveRecords.h"

namespace fs = std::filesystem;

namespace {

fs::path CorpusFolder() {
    const char* source = std::getenv("REELDEBT_SOURCE_DIR");
    return fs::path(source ? source : ".") / "tests" / "persistence" / "corpus";
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Whether the bytes read as a profile / a run.
bool ReadsAsProfile(const std::vector<uint8_t>& bytes) {
    PlayerData profile;
    std::string error;
    return nrbf::Deserialize(bytes, profile, error);
}

bool ReadsAsRun(const std::vector<uint8_t>& bytes) {
    StageGameData run;
    std::string error;
    return nrbf::Deserialize(bytes, run, error);
}

}  // namespace

TEST(SaveCorpus, EveryDamagedFileIsRefusedAndTheSeedsRead) {
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(CorpusFolder())) {
        if (entry.path().extension() != ".bin") continue;
        ++files;
        const std::string name = entry.path().filename().string();
        const std::vector<uint8_t> bytes = ReadFile(entry.path());
        const bool profile = ReadsAsProfile(bytes);
        const bool run = ReadsAsRun(bytes);
        if (name == "seed-profile.bin") {
            EXPECT_TRUE(profile);
            EXPECT_FALSE(run);
        } else if (name == "seed-run.bin") {
            EXPECT_TRUE(run);
            EXPECT_FALSE(profile);
        } else if (name.find("bit-flips") == std::string::npos) {
            // A flipped bit may land where it changes nothing that is checked (a library name);
            // every other damage is refused.
            EXPECT_FALSE(profile) << name;
            EXPECT_FALSE(run) << name;
        }
    }
    EXPECT_GE(files, 20u) << "corpus missing from " << CorpusFolder();
}

TEST(SaveCorpus, EveryCutAndEveryChangedByteOfTheSeedsEndsWell) {
    for (const char* seed : {"seed-profile.bin", "seed-run.bin"}) {
        const std::vector<uint8_t> good = ReadFile(CorpusFolder() / seed);
        ASSERT_FALSE(good.empty()) << seed;
        const bool isProfile = std::string(seed) == "seed-profile.bin";
        // A stream cut anywhere lacks its end record.
        for (size_t length = 0; length < good.size(); ++length) {
            const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(length));
            ASSERT_FALSE(isProfile ? ReadsAsProfile(cut) : ReadsAsRun(cut)) << seed << " cut at " << length;
        }
        // A changed byte is refused, or read into a record that writes and reads again.
        size_t refused = 0;
        for (size_t i = 0; i < good.size(); ++i) {
            for (const uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, static_cast<uint8_t>(good[i] ^ 0x80)}) {
                if (value == good[i]) continue;
                std::vector<uint8_t> changed = good;
                changed[i] = value;
                std::string error;
                if (isProfile) {
                    PlayerData profile;
                    if (!nrbf::Deserialize(changed, profile, error)) {
                        ++refused;
                        continue;
                    }
                    PlayerData again;
                    EXPECT_TRUE(nrbf::Deserialize(nrbf::Serialize(profile), again, error))
                        << i << ": " << error;
                } else {
                    StageGameData run;
                    if (!nrbf::Deserialize(changed, run, error)) {
                        ++refused;
                        continue;
                    }
                    StageGameData again;
                    EXPECT_TRUE(nrbf::Deserialize(nrbf::Serialize(run), again, error)) << i << ": " << error;
                }
            }
        }
        // Most bytes carry structure: the reader notices the great majority of changes.
        EXPECT_GT(refused, good.size()) << seed;
    }
}
