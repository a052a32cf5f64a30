#pragma once
// One authored daily quest: its texts, the experience it pays, and its progress rule. Read-only
// once loaded and shared by every profile that holds the quest.

#include <cstdint>
#include <memory>
#include <string>

#include "rulecore/Enums.h"
#include "progression/QuestEventBase.h"

struct QuestData {
    ::Quest Quest = ::Quest::Destroy_Monster;
    std::string Name;
    std::string Description;  // with the description builder's tokens
    int32_t PlusEXP = 0;      // paid when the progress reaches the rule's target
    std::shared_ptr<const ::QuestEventBase> QuestEventBase;

    // The rule's target; 0 for a record without a rule.
    int32_t Target() const { return QuestEventBase ? QuestEventBase->Count : 0; }
};
