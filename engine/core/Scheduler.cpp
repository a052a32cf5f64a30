#include "engine/core/Scheduler.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace engine {

namespace {

// The task whose code runs right now. Saved and restored around every resume, because a task
// may start another task, which runs inside it up to its first wait.
thread_local TaskRecord* t_running = nullptr;

std::size_t KindIndex(WaitKind kind) {
    return static_cast<std::size_t>(kind);
}

void LogTaskException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        LogError(std::string("A task ended with an exception: ") + error.what());
    } catch (...) {
        LogError("A task ended with an exception of unknown type");
    }
}

// Real microseconds after which a wait of `gameTicks` game microseconds has passed.
GameTime::Ticks RealTicksFor(GameTime::Ticks gameTicks, float scale) {
    if (gameTicks <= 0) return 0;
    return static_cast<GameTime::Ticks>(std::ceil(static_cast<double>(gameTicks) / scale));
}

}  // namespace

TaskRecord* Scheduler::Running() {
    return t_running;
}

Scheduler::Scheduler(float fixedStepSeconds) : time_(fixedStepSeconds) {}

Scheduler::~Scheduler() {
    shuttingDown_ = true;
    // Destroying a frame runs destructors, which may stop further tasks: sweep until none is left.
    bool destroyedAny = true;
    while (destroyedAny) {
        destroyedAny = false;
        for (const std::unique_ptr<TaskRecord>& record : records_) {
            if (!record->inUse) continue;
            assert(!record->running && "a scheduler cannot be destroyed from inside its own task");
            Destroy(*record);
            destroyedAny = true;
        }
    }
}

TaskHandle Scheduler::Start(TaskOwner& owner, Task task) {
    const std::coroutine_handle<TaskPromise> coroutine = task.Release();
    if (!coroutine) return {};
    if (shuttingDown_ || coroutine.done()) {
        coroutine.destroy();
        return {};
    }
    TaskRecord& record = Allocate();
    record.root = coroutine;
    record.leaf = coroutine;
    coroutine.promise().record = &record;
    owner.Link(record);
    const TaskHandle handle(this, record.slot, record.generation);
    Resume(record);
    return handle;
}

void Scheduler::StopAll(TaskOwner& owner) {
    // Stopping runs destructors that may change the owner's list, so start over after each stop.
    TaskRecord* record = owner.first_;
    while (record != nullptr) {
        if (record->scheduler == this) {
            Stop(*record);
            record = owner.first_;
        } else {
            record = record->ownerNext;
        }
    }
}

TaskRecord& Scheduler::Allocate() {
    std::uint32_t slot = 0;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.push_back(std::make_unique<TaskRecord>());
        records_.back()->scheduler = this;
        records_.back()->slot = slot;
    }
    TaskRecord& record = *records_[slot];
    record.inUse = true;
    record.running = false;
    record.stopped = false;
    record.finished = false;
    record.waitKind = WaitKind::None;
    record.waitSequence = 0;
    record.condition = nullptr;
    record.joiners.clear();
    ++liveCount_;
    return record;
}

void Scheduler::Resume(TaskRecord& record) {
    EndWait(record);
    TaskRecord* const outer = t_running;
    t_running = &record;
    record.running = true;
    record.leaf.resume();
    record.running = false;
    t_running = outer;
    if (record.finished || record.stopped) Destroy(record);
}

void Scheduler::Stop(const TaskHandle& handle) {
    if (IsDone(handle)) return;
    Stop(*records_[handle.slot_]);
}

void Scheduler::Stop(TaskRecord& record) {
    Destroy(record);
}

bool Scheduler::IsDone(const TaskHandle& handle) const {
    if (handle.scheduler_ != this || handle.slot_ >= records_.size()) return true;
    const TaskRecord& record = *records_[handle.slot_];
    return !record.inUse || record.generation != handle.generation_ || record.stopped;
}

void Scheduler::Destroy(TaskRecord& record) {
    if (!record.inUse) return;
    if (record.owner != nullptr) record.owner->Unlink(record);
    if (record.running) {
        // Its code is on the stack right now; it is destroyed as soon as it suspends.
        record.stopped = true;
        return;
    }
    EndWait(record);
    record.inUse = false;
    ++record.generation;
    --liveCount_;

    // Tasks awaiting this one resume at the next frame, in the order they began waiting.
    const std::uint64_t frame = time_.Now().frameCount;
    for (const WaitEntry& joiner : record.joiners) {
        if (!IsCurrent(joiner)) continue;
        TaskRecord& waiting = *records_[joiner.slot];
        --waitCounts_[KindIndex(WaitKind::Join)];
        ++waitCounts_[KindIndex(WaitKind::Frame)];
        waiting.waitKind = WaitKind::Frame;
        waiting.waitStamp = frame;
        frameWaits_.push_back(joiner);
    }
    record.joiners.clear();

    const std::coroutine_handle<TaskPromise> root = std::exchange(record.root, {});
    record.leaf = {};
    if (record.finished && root.promise().exception) LogTaskException(root.promise().exception);
    // Destructors of a stopped task's locals run here; they are no longer inside any task, so
    // StartSibling from them is refused instead of landing on whichever task is running.
    TaskRecord* const outer = std::exchange(t_running, nullptr);
    root.destroy();
    t_running = outer;
    freeSlots_.push_back(record.slot);
}

WaitEntry Scheduler::BeginWait(TaskRecord& record, WaitKind kind, std::uint64_t stamp) {
    record.waitKind = kind;
    record.waitSequence = nextSequence_++;
    record.waitStamp = stamp;
    ++waitCounts_[KindIndex(kind)];
    return {record.waitSequence, record.slot};
}

void Scheduler::EndWait(TaskRecord& record) {
    if (record.waitKind == WaitKind::None) return;
    --waitCounts_[KindIndex(record.waitKind)];
    record.waitKind = WaitKind::None;
    record.waitSequence = 0;
    record.condition = nullptr;
}

bool Scheduler::IsCurrent(const WaitEntry& entry) const {
    const TaskRecord& record = *records_[entry.slot];
    return record.inUse && record.waitSequence == entry.sequence;
}

void Scheduler::WaitTimer(TaskRecord& record, float seconds, bool realtime) {
    if (record.stopped) return;
    const WaitEntry entry =
        BeginWait(record, realtime ? WaitKind::RealTimer : WaitKind::GameTimer, time_.Now().frameCount);
    const GameTime::Ticks now = realtime ? time_.RealTicks() : time_.GameTicks();
    PushTimer(realtime ? realTimers_ : gameTimers_, {now + GameTime::ToTicks(seconds), entry});
}

void Scheduler::WaitFrame(TaskRecord& record) {
    if (record.stopped) return;
    frameWaits_.push_back(BeginWait(record, WaitKind::Frame, time_.Now().frameCount));
}

void Scheduler::WaitFixedStep(TaskRecord& record) {
    if (record.stopped) return;
    fixedWaits_.push_back(BeginWait(record, WaitKind::FixedStep, time_.Now().fixedStepCount));
}

void Scheduler::WaitCondition(TaskRecord& record, const std::function<bool()>& condition) {
    if (record.stopped) return;
    frameWaits_.push_back(BeginWait(record, WaitKind::Until, time_.Now().frameCount));
    record.condition = &condition;
}

void Scheduler::WaitJoin(TaskRecord& record, const TaskHandle& target) {
    if (record.stopped) return;
    if (target.scheduler_ != this) {
        // Another scheduler's task cannot wake this one; fall back to the next frame.
        LogError("A task awaited a task of another scheduler; it resumes at the next frame instead");
        WaitFrame(record);
        return;
    }
    TaskRecord& awaited = *records_[target.slot_];
    awaited.joiners.push_back(BeginWait(record, WaitKind::Join, 0));
}

void Scheduler::PushTimer(TimerHeap& heap, const Timer& timer) {
    heap.push_back(timer);
    std::push_heap(heap.begin(), heap.end(), TimerLater{});
}

void Scheduler::DropStaleTimers(TimerHeap& heap) {
    while (!heap.empty() && !IsCurrent(heap.front().entry)) {
        std::pop_heap(heap.begin(), heap.end(), TimerLater{});
        heap.pop_back();
    }
}

void Scheduler::CollectDueTimers(TimerHeap& heap, GameTime::Ticks now, std::vector<WaitEntry>& due) {
    if (heap.empty() || heap.front().wake > now) return;
    const std::uint64_t frame = time_.Now().frameCount;
    early_.clear();
    while (!heap.empty() && heap.front().wake <= now) {
        std::pop_heap(heap.begin(), heap.end(), TimerLater{});
        const Timer timer = heap.back();
        heap.pop_back();
        if (!IsCurrent(timer.entry)) continue;
        if (records_[timer.entry.slot]->waitStamp < frame) {
            due.push_back(timer.entry);
        } else {
            early_.push_back(timer);  // began this frame: ends at the next one at the earliest
        }
    }
    for (const Timer& timer : early_) PushTimer(heap, timer);
}

FrameRequest Scheduler::WakeRequest() {
    FrameRequest request;
    request.wantsNextFrame =
        waitCounts_[KindIndex(WaitKind::Frame)] + waitCounts_[KindIndex(WaitKind::Until)] > 0;

    std::optional<GameTime::Ticks> until;
    const auto consider = [&until](GameTime::Ticks ticks) {
        ticks = std::max<GameTime::Ticks>(ticks, 0);
        if (!until || ticks < *until) until = ticks;
    };
    DropStaleTimers(realTimers_);
    if (!realTimers_.empty()) consider(realTimers_.front().wake - time_.RealTicks());
    const float scale = time_.TimeScale();
    if (scale > 0.0f) {
        DropStaleTimers(gameTimers_);
        if (!gameTimers_.empty()) consider(RealTicksFor(gameTimers_.front().wake - time_.GameTicks(), scale));
        if (waitCounts_[KindIndex(WaitKind::FixedStep)] > 0)
            consider(RealTicksFor(time_.UntilFixedStep(), scale));
    }
    if (until) request.untilWake = std::chrono::microseconds(*until);
    return request;
}

void Scheduler::BeginFrame(std::chrono::microseconds unscaledDelta) {
    time_.BeginFrame(unscaledDelta);
}

bool Scheduler::BeginFixedStep() {
    return time_.BeginFixedStep();
}

void Scheduler::SkipFixedSteps() {
    time_.SkipFixedSteps();
}

void Scheduler::EndFixedSteps() {
    time_.EndFixedSteps();
}

void Scheduler::ResumeFixedStep() {
    if (fixedWaits_.empty()) return;
    const std::uint64_t step = time_.Now().fixedStepCount;
    // Waits that began in this very step (in its callbacks) stay for the next one; they keep
    // their place in front of the waits that the resumed tasks begin below.
    pending_.swap(fixedWaits_);
    fixedWaits_.clear();
    due_.clear();
    for (const WaitEntry& entry : pending_) {
        if (!IsCurrent(entry)) continue;
        if (records_[entry.slot]->waitStamp < step) {
            due_.push_back(entry);
        } else {
            fixedWaits_.push_back(entry);
        }
    }
    pending_.clear();
    // Resume from a copy: a resumed task may start tasks, but never re-enters this phase.
    std::vector<WaitEntry> due;
    due.swap(due_);
    for (const WaitEntry& entry : due) {
        if (IsCurrent(entry)) Resume(*records_[entry.slot]);
    }
    due.clear();
    due_.swap(due);
}

void Scheduler::ResumeFrame() {
    const std::uint64_t frame = time_.Now().frameCount;
    due_.clear();
    pending_.swap(frameWaits_);
    frameWaits_.clear();
    for (const WaitEntry& entry : pending_) {
        if (!IsCurrent(entry)) continue;
        if (records_[entry.slot]->waitStamp < frame) {
            due_.push_back(entry);
        } else {
            frameWaits_.push_back(entry);
        }
    }
    pending_.clear();
    CollectDueTimers(gameTimers_, time_.GameTicks(), due_);
    CollectDueTimers(realTimers_, time_.RealTicks(), due_);
    if (due_.size() > 1)
        std::sort(due_.begin(), due_.end(),
                  [](const WaitEntry& a, const WaitEntry& b) { return a.sequence < b.sequence; });

    std::vector<WaitEntry> due;
    due.swap(due_);
    for (const WaitEntry& entry : due) {
        // A task resumed earlier in this frame may have stopped this one.
        if (!IsCurrent(entry)) continue;
        TaskRecord& record = *records_[entry.slot];
        if (record.waitKind == WaitKind::Until) {
            bool holds = false;
            try {
                holds = (*record.condition)();
            } catch (const std::exception& error) {
                // Thrown outside the task's body, so it cannot reach the task: end the task
                // rather than the frame, which would strand every task due after it.
                LogError(std::string("A WaitUntil condition threw; its task ends: ") + error.what());
                if (IsCurrent(entry)) Stop(record);
                continue;
            }
            if (!IsCurrent(entry)) continue;
            if (!holds) {
                frameWaits_.push_back(entry);
                continue;
            }
        }
        Resume(record);
    }
    due.clear();
    due_.swap(due);
}

}  // namespace engine
