/*
 * Hands the key, IV and data directory settings to the save code. The built-in key goes in first,
 * so the settings are applied on top of it.
 */
#include "persistence/SaveSettings.h"

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "persistence/DataSaveLoad.h"
#include "persistence/ZUR_FileIO.h"

void ConfigureSaves(const engine::Settings& settings) {
    ZUR_FileIO::Func::UseBuiltInKey();
    // The values are secrets: only their names reach the log.
    if (const auto key = settings.Find("save-key"); key && !ZUR_FileIO::Func::SetKey(*key)) {
        engine::LogError("Setting save-key must be exactly 16 characters; the built-in key is used");
    }
    // Checked apart from the key: a refused key does not stop the IV from being applied, and an
    // absent setting logs nothing.
    if (const auto iv = settings.Find("save-iv"); iv && !ZUR_FileIO::Func::SetIV(*iv)) {
        engine::LogError("Setting save-iv must be exactly 16 characters; the built-in one is used");
    }
    DataSaveLoad::SetEngineDataDirectory(engine::DataDirectory(settings).Path());
}
