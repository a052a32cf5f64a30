#pragma once
// A job restriction of an item or treasure record: with the record's JobLimitFlag set, the
// entry is offered only in runs of `job`.

#include <cstdint>

#include "rulecore/Enums.h"

class FieldVisitor;

struct JobLimit {
    Job job = Job::Adventurer;
    int32_t Level = 0;  // authored, but no offer consults it

    // Whether the limited entry is available to the player: every job's content is unlocked.
    bool GetFlag() const { return true; }

    void VisitFields(FieldVisitor& fields);

    friend bool operator==(const JobLimit&, const JobLimit&) = default;
};
