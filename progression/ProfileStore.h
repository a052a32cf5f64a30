#pragma once
// Where a changed profile goes to be written. The local save store installs its writer when it
// starts; until one is installed a save is only noted in the debug log, so the option toggles
// work the same in tests and tools that keep no files. Main thread only, like the profile.

#include <functional>

class PlayerData;

class ProfileStore {
public:
    using Writer = std::function<void(const PlayerData& profile)>;

    // Replaces the writer and hands back the one it replaces; an empty one goes back to the
    // logging no-op.
    static Writer SetWriter(Writer writer);
    static bool HasWriter();

    static void Save(const PlayerData& profile);
};
