#pragma once
// The device's clock in its local time zone.

#include "engine/core/Calendar.h"

namespace engine {

class SystemCalendar final : public Calendar {
public:
    LocalDateTime Now() const override;
};

}  // namespace engine
