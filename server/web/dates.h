// Dates as replies give them, in UTC.
#pragma once

#include <string>

#include "server/store/database.h"

namespace vx::backend {

/// "2025-03-31 14:05"
std::string dateAndTime(Seconds time);

/// Events and tournaments need no operator: each runs from Monday to Sunday, and then again.
struct Season {
    explicit Season(Seconds now);

    /// The game's room clock ignores the date, so only midnight has passed at every hour.
    static constexpr char kStartTime[] = "00:00";
    static constexpr char kEndTime[] = "23:59";
    std::string startDate;
    std::string endDate;
};

}  // namespace vx::backend
