#include "engine/core/Task.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TaskRecord.h"

#include <utility>

namespace engine {

namespace {
TaskRecord& RecordOf(std::coroutine_handle<TaskPromise> self) {
    TaskRecord& record = *self.promise().record;
    record.leaf = self;
    return record;
}
}  // namespace

Task::Task(Task&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (coroutine_) coroutine_.destroy();
        coroutine_ = std::exchange(other.coroutine_, {});
    }
    return *this;
}

Task::~Task() {
    if (coroutine_) coroutine_.destroy();
}

std::coroutine_handle<TaskPromise> Task::Release() {
    return std::exchange(coroutine_, {});
}

bool Task::ChildAwaiter::await_ready() const noexcept {
    return !child || child.done();
}

bool Task::ChildAwaiter::await_suspend(std::coroutine_handle<TaskPromise> parent) noexcept {
    TaskRecord& record = RecordOf(parent);
    // A task stopped from inside itself starts nothing more; it is destroyed right here.
    if (record.stopped) return true;
    TaskPromise& promise = child.promise();
    promise.record = &record;
    promise.continuation = parent;
    record.leaf = child;
    // The child's first run is a plain call from here rather than a transfer, and a child that
    // ends within it lets the parent go on without another call: a loop over thousands of
    // children that end at once must not pile up stack frames (GCC does not always turn
    // coroutine transfers into tail calls, notably in sanitizer builds).
    promise.runningInline = true;
    child.resume();
    promise.runningInline = false;
    if (!child.done()) return true;  // it waits; its end resumes the parent
    if (record.stopped) return true;
    record.leaf = parent;
    return false;
}

void Task::ChildAwaiter::await_resume() const {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

Task TaskPromise::get_return_object() noexcept {
    return Task(std::coroutine_handle<TaskPromise>::from_promise(*this));
}

std::coroutine_handle<> TaskPromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<TaskPromise> self) noexcept {
    TaskPromise& promise = self.promise();
    TaskRecord& record = *promise.record;
    if (!promise.continuation) {
        record.finished = true;
        return std::noop_coroutine();
    }
    // Ended within its first run: back into the parent's await, which continues it.
    if (promise.runningInline) return std::noop_coroutine();
    if (record.stopped) return std::noop_coroutine();
    record.leaf = promise.continuation;
    return promise.continuation;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<TaskPromise> self) const noexcept {
    TaskRecord& record = RecordOf(self);
    record.scheduler->WaitTimer(record, seconds, realtime);
}

void NextFrameAwaiter::await_suspend(std::coroutine_handle<TaskPromise> self) noexcept {
    record = &RecordOf(self);
    record->scheduler->WaitFrame(*record);
}

float NextFrameAwaiter::await_resume() const noexcept {
    return record->scheduler->Time().deltaTime;
}

void NextFixedStepAwaiter::await_suspend(std::coroutine_handle<TaskPromise> self) noexcept {
    record = &RecordOf(self);
    record->scheduler->WaitFixedStep(*record);
}

float NextFixedStepAwaiter::await_resume() const noexcept {
    return record->scheduler->Time().fixedDeltaTime;
}

void WaitUntilAwaiter::await_suspend(std::coroutine_handle<TaskPromise> self) const noexcept {
    TaskRecord& record = RecordOf(self);
    record.scheduler->WaitCondition(record, condition);
}

void JoinAwaiter::await_suspend(std::coroutine_handle<TaskPromise> self) const noexcept {
    TaskRecord& record = RecordOf(self);
    record.scheduler->WaitJoin(record, target);
}

bool TaskHandle::Done() const {
    return scheduler_ == nullptr || scheduler_->IsDone(*this);
}

void TaskHandle::Stop() const {
    if (scheduler_ != nullptr) scheduler_->Stop(*this);
}

TaskHandle StartSibling(Task task) {
    TaskRecord* const running = Scheduler::Running();
    if (running == nullptr) {
        LogError("StartSibling was called outside a running task; the task is dropped");
        return {};
    }
    // A task that has been stopped has no owner any more, and its siblings would outlive it.
    if (running->owner == nullptr) return {};
    return running->scheduler->Start(*running->owner, std::move(task));
}

TaskHandle StartTask(TaskOwner& owner, Task task) {
    TaskRecord* const running = Scheduler::Running();
    if (running == nullptr) {
        LogError("StartTask was called outside a running task; the task is dropped");
        return {};
    }
    return running->scheduler->Start(owner, std::move(task));
}

Scheduler* CurrentScheduler() {
    TaskRecord* const running = Scheduler::Running();
    return running != nullptr ? running->scheduler : nullptr;
}

}  // namespace engine
