#pragma once
// The run's saves as the game scene makes them: every moment a rule saves the run, its record
// goes to the local file.

#include "persistence/DataSaveLoad.h"
#include "slot/SlotViews.h"

class LocalRunSaver final : public IRunSaver {
public:
    void SaveRun(const StageGameData& run) override { DataSaveLoad::SaveFile(run); }
};
