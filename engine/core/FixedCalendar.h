#pragma once
// A calendar that shows whatever it was set to; for tests and replays.

#include "engine/core/Calendar.h"

namespace engine {

class FixedCalendar final : public Calendar {
public:
    explicit FixedCalendar(LocalDateTime now = {}) : now_(now) {}
    void Set(const LocalDateTime& now) { now_ = now; }
    LocalDateTime Now() const override { return now_; }

private:
    LocalDateTime now_;
};

}  // namespace engine
