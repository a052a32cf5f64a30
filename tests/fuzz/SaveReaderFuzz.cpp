// libFuzzer harness of the save reader: any bytes, read as a profile and as a run. The reader
// must refuse or read them without a crash, a hang or an unbounded allocation; what it reads must
// write and read back. Start it from the replayed corpus:
//     build/fuzz/tests/fuzz/reeldebt-fuzz-save -max_total_time=60 tests/persistence/corpus

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "persistence/SaveRecords.h"

namespace {

template <typename Record>
void ReadAndRoundTrip(std::span<const uint8_t> bytes) {
    Record record;
    std::string error;
    if (!nrbf::Deserialize(bytes, record, error)) return;
    Record again;
    if (!nrbf::Deserialize(nrbf::Serialize(record), again, error)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    ReadAndRoundTrip<PlayerData>(bytes);
    ReadAndRoundTrip<StageGameData>(bytes);
    return 0;
}
