/*
 * Holds one process-wide writer and passes each profile straight to it, so the writer has run by
 * the time Save returns. Without one, Save logs and the profile stays unwritten.
 */
#include "progression/ProfileStore.h"

#include "engine/core/Log.h"

#include <utility>

namespace {

ProfileStore::Writer& InstalledWriter() {
    static ProfileStore::Writer writer;
    return writer;
}

}  // namespace

ProfileStore::Writer ProfileStore::SetWriter(Writer writer) {
    return std::exchange(InstalledWriter(), std::move(writer));
}

bool ProfileStore::HasWriter() {
    return static_cast<bool>(InstalledWriter());
}

void ProfileStore::Save(const PlayerData& profile) {
    const Writer& writer = InstalledWriter();
    if (!writer) {
        engine::LogDebug("Profile save skipped: no save store installed");
        return;
    }
    writer(profile);
}
