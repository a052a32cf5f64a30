#pragma once
// One difficulty's tax schedule and token gifts.

#include <cstdint>
#include <vector>

class FieldVisitor;

struct StageDifficultyData {
    std::vector<int32_t> Stage_Tax_GoldList;  // gold of each instalment; paying the last clears the run
    int32_t Give_RemoveItemCount = 0;
    int32_t Give_SpinItemCount = 0;

    // The number of instalments.
    int32_t GetStageCount() const { return static_cast<int32_t>(Stage_Tax_GoldList.size()); }

    void VisitFields(FieldVisitor& fields);
};
