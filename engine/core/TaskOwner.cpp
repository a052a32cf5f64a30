/*
 * Keeps an owner's running tasks in a doubly linked list threaded through the records themselves,
 * so a task joins or leaves without allocation or search. StopAll drains the list from the front,
 * which ends only because the scheduler's Stop takes each record off it. Destruction and move
 * assignment both rely on that drain.
 */
#include "engine/core/TaskOwner.h"

#include "engine/core/Scheduler.h"
#include "engine/core/TaskRecord.h"

namespace engine {

TaskOwner::~TaskOwner() {
    StopAll();
}

TaskOwner::TaskOwner(TaskOwner&& other) noexcept {
    TakeOver(other);
}

TaskOwner& TaskOwner::operator=(TaskOwner&& other) noexcept {
    // Without this test, self-assignment would stop the owner's own tasks. The drain has to come
    // before TakeOver, which overwrites both list ends without looking at them.
    if (this != &other) {
        StopAll();
        TakeOver(other);
    }
    return *this;
}

void TaskOwner::StopAll() {
    // Each stop unlinks the record first, and may run destructors that stop others: always take
    // whatever is first now.
    while (first_ != nullptr) first_->scheduler->Stop(*first_);
}

std::size_t TaskOwner::TaskCount() const {
    std::size_t count = 0;
    for (const TaskRecord* record = first_; record != nullptr; record = record->ownerNext) ++count;
    return count;
}

void TaskOwner::Link(TaskRecord& record) {
    record.owner = this;
    record.ownerPrev = last_;
    record.ownerNext = nullptr;
    if (last_ != nullptr) {
        last_->ownerNext = &record;
    } else {
        first_ = &record;
    }
    last_ = &record;
}

// A missing neighbour means the record sits at that end, so the owner's own pointer moves instead;
// removing the sole record leaves both ends null.
void TaskOwner::Unlink(TaskRecord& record) {
    if (record.ownerPrev != nullptr) {
        record.ownerPrev->ownerNext = record.ownerNext;
    } else {
        first_ = record.ownerNext;
    }
    if (record.ownerNext != nullptr) {
        record.ownerNext->ownerPrev = record.ownerPrev;
    } else {
        last_ = record.ownerPrev;
    }
    record.owner = nullptr;
    record.ownerPrev = nullptr;
    record.ownerNext = nullptr;
}

void TaskOwner::TakeOver(TaskOwner& other) {
    first_ = other.first_;
    last_ = other.last_;
    other.first_ = nullptr;
    other.last_ = nullptr;
    // Each record points back at its owner, so all of them must be redirected.
    for (TaskRecord* record = first_; record != nullptr; record = record->ownerNext) record->owner = this;
}

}  // namespace engine
