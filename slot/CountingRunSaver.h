#pragma once
// A save store that only counts: the headless run is never written to disk.

#include <cstdint>

#include "slot/SlotViews.h"

class CountingRunSaver final : public IRunSaver {
public:
    void SaveRun(const StageGameData& /*run*/) override { ++saves_; }
    int32_t saves() const { return saves_; }

private:
    int32_t saves_ = 0;
};
