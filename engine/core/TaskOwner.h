#pragma once
// What tasks belong to: a scene object, a reel, the machine. Put one in the object as a member
// (`engine::TaskOwner tasks;`). Destroying the owner stops its tasks, so a sequence never
// resumes into an object that is gone and a late answer for a removed component is dropped.
// An owner may hold tasks of several schedulers; it is tied to none.

#include <cstddef>

namespace engine {

struct TaskRecord;

class TaskOwner {
public:
    TaskOwner() = default;
    ~TaskOwner();
    // Moving hands the running tasks over to the new owner; copying would make it ambiguous
    // which copy stops them.
    TaskOwner(TaskOwner&& other) noexcept;
    TaskOwner& operator=(TaskOwner&& other) noexcept;
    TaskOwner(const TaskOwner&) = delete;
    TaskOwner& operator=(const TaskOwner&) = delete;

    // Stops every task of this owner (see Scheduler::StopAll).
    void StopAll();
    bool HasTasks() const { return first_ != nullptr; }
    std::size_t TaskCount() const;

private:
    friend class Scheduler;
    void Link(TaskRecord& record);
    void Unlink(TaskRecord& record);
    void TakeOver(TaskOwner& other);

    TaskRecord* first_ = nullptr;  // intrusive list through the records, in start order
    TaskRecord* last_ = nullptr;
};

}  // namespace engine
