/*
 * Splits instants into local calendar fields and keeps a current clock for each thread. LocalNow
 * takes the time and its offset from the virtual methods and hands both to ToLocalDateTime, which
 * cuts the shifted seconds into days and time of day. Divisions that may meet negative values
 * round down, so instants before 1970 work too.
 */
#include "platform/services/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace Orvane::Services {
namespace {

// Null stands for the system clock; installing a clock on one thread leaves the others alone.
thread_local Clock* installed = nullptr;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // C++ division truncates toward zero: -1 / 1000 gives 0, which is corrected to -1.
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 to a civil date (H. Hinnant's algorithm, exact for the whole range we need).
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    // Years are counted from 1 March, which puts the leap day last. Day 0 gives era 4, yoe 369,
    // doy 306 and mp 10, hence 1 January 1970.
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

}  // namespace

LocalDateTime ToLocalDateTime(std::int64_t unixMilliseconds, int utcOffsetSeconds) {
    LocalDateTime t;
    t.unixSeconds = FloorDiv(unixMilliseconds, 1000);
    // Stays within 0..999: -1 ms is second -1 plus 999 ms.
    t.millisecond = static_cast<int>(unixMilliseconds - t.unixSeconds * 1000);
    t.utcOffsetSeconds = utcOffsetSeconds;
    const std::int64_t local = t.unixSeconds + utcOffsetSeconds;
    const std::int64_t days = FloorDiv(local, 86400);
    const std::int64_t secOfDay = local - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(secOfDay / 3600);
    t.minute = static_cast<int>(secOfDay / 60 % 60);
    t.second = static_cast<int>(secOfDay % 60);
    // Adding 11 keeps the sum positive before the last remainder: day -1 gives 10 % 7 = 3, a
    // Wednesday.
    t.dayOfWeek = static_cast<int>((days % 7 + 11) % 7);  // day 0 was a Thursday (4)
    return t;
}

std::int64_t Clock::UtcNowSeconds() const {
    return FloorDiv(UtcNowMilliseconds(), 1000);
}

LocalDateTime Clock::LocalNow() const {
    // Read once, so that the offset and the date belong to the same instant.
    const std::int64_t ms = UtcNowMilliseconds();
    return ToLocalDateTime(ms, UtcOffsetSecondsAt(FloorDiv(ms, 1000)));
}

Clock& Clock::Current() {
    thread_local SystemClock system;
    return installed ? *installed : system;
}

void Clock::SetCurrent(Clock* clock) {
    installed = clock;
}

std::int64_t SystemClock::UtcNowMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::UtcOffsetSecondsAt(std::int64_t unixSeconds) const {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

void ManualClock::AdvanceSeconds(double seconds) {
    // Rounds to the nearest millisecond; a negative value moves the clock back.
    nowMs_ += static_cast<std::int64_t>(std::llround(seconds * 1000.0));
}

// The old clock is saved before the new one goes in, so nested scopes must end in reverse order.
ScopedClock::ScopedClock(Clock& clock) : previous_(installed) {
    Clock::SetCurrent(&clock);
}
ScopedClock::~ScopedClock() {
    Clock::SetCurrent(previous_);
}

}  // namespace Orvane::Services
