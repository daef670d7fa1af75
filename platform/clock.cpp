/*
 * Supplies the local date, which an environment variable can override, and the time in seconds
 * from both the system clock and a steady one.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vt {

namespace {
bool parse_date(const char* s, local_date& out) {
    int y, m, d;
    char extra;
    // The extra %c catches trailing text: "2024-05-01x" converts four items instead of three and
    // is refused.
    if (std::sscanf(s, "%d-%d-%d%c", &y, &m, &d, &extra) != 3) return false;
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    out = {y, m, d};
    return true;
}
}  // namespace

local_date today() {
    local_date out;
    // An override that doesn't parse is ignored, and the system date is used.
    if (const char* env = std::getenv("VANTRELLER_DATE"); env && parse_date(env, out)) return out;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (!localtime_r(&now, &tm)) return out;
    // The C library counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    return out;
}

std::int64_t wall_seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The starting point is arbitrary, so only differences between two calls mean anything.
double monotonic_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace vt
