#pragma once
// One job's authored record: its stories, its greeting and what a run of it starts with.

#include <string>
#include <vector>

#include "catalogue/ImageRef.h"
#include "rulecore/Enums.h"

class RecordVisitor;

struct JobData {
    Job job = Job::Adventurer;
    std::string Name;
    std::vector<ImageRef> StartStroyImages;  // one per page of the opening story
    std::vector<std::string> StartStroys;
    std::vector<ImageRef> End_Clear_StroyImages;
    std::vector<std::string> End_Clear_Stroys;
    std::vector<ImageRef> End_Fail_StroyImages;
    std::vector<std::string> End_Fail_Stroys;
    std::string Story;  // the tax popup's greeting; "@" is a line break
    ImageRef Image;
    std::vector<Item> StartItems;          // given in this order
    std::vector<Treasure> StartTreasures;  // given in this order

    void VisitFields(RecordVisitor& fields);
};
