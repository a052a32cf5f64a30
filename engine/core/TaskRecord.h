#pragma once
// Engine-internal: the scheduler's bookkeeping for one started task (and the children it is
// awaiting, which run inside the same record). Rule code never touches this.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Scheduler;
class TaskOwner;
class TaskPromise;

enum class WaitKind : std::uint8_t {
    None,       // running, or just started
    Frame,      // NextFrame, or a finished join waiting for its frame
    Until,      // WaitUntil: condition checked each frame
    GameTimer,  // Wait
    RealTimer,  // WaitRealtime
    FixedStep,  // NextFixedStep
    Join,       // co_await of a TaskHandle that has not ended yet
};
constexpr std::size_t kWaitKindCount = 7;  // the kinds above

// One suspended wait as the scheduler's queues hold it. The sequence number is unique per wait,
// so an entry whose task has since resumed, stopped or been reused is recognised as stale.
struct WaitEntry {
    std::uint64_t sequence = 0;
    std::uint32_t slot = 0;
};

struct TaskRecord {
    Scheduler* scheduler = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;  // bumped whenever the record ends, so handles see Done
    bool inUse = false;

    std::coroutine_handle<TaskPromise> root;  // owned: destroyed when the task ends
    std::coroutine_handle<> leaf;             // innermost suspended coroutine, resumed next

    TaskOwner* owner = nullptr;
    TaskRecord* ownerPrev = nullptr;
    TaskRecord* ownerNext = nullptr;

    bool running = false;   // inside resume(): destruction has to wait until it suspends
    bool stopped = false;   // stopped while running; destroyed as soon as it suspends
    bool finished = false;  // reached the end of its root coroutine

    WaitKind waitKind = WaitKind::None;
    std::uint64_t waitSequence = 0;
    std::uint64_t waitStamp = 0;                       // frame (or fixed step) in which the wait began
    const std::function<bool()>* condition = nullptr;  // lives in the awaiting frame
    std::vector<WaitEntry> joiners;                    // tasks awaiting this one's end
};

}  // namespace engine
