#include "FreshSaves.h"

#include <cstdlib>

namespace {

// A game of this test program that names no data directory (and its event log, its settings)
// lands in the process's fresh folder too, never in the machine's real one, where an earlier
// run could have left a run waiting to be continued.
const bool kFreshDefaultDataDirectory = [] {
    ::setenv("XDG_DATA_HOME", FreshSaves::Folder().c_str(), 1);
    return true;
}();

}  // namespace
