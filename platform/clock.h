// Dates and clocks.
#pragma once

#include <cstdint>

namespace vt {

struct local_date {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};

// Today's date in local time. For testing, `VANTRELLER_DATE=YYYY-MM-DD` stands in for it.
local_date today();

// Whole seconds since 1970 (the wall clock).
std::int64_t wall_seconds();
// Seconds on a clock that never goes back, from an arbitrary start; for timing only.
double monotonic_seconds();

}  // namespace vt
