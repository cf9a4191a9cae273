/*
 * Checks the split of Unix milliseconds into local calendar fields, a clock that tests move by
 * hand, and the choice of the current clock. Code asks Clock::Current() for the time; a
 * ScopedClock replaces the answer on its own thread until the scope ends.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <thread>

#include "platform/services/clock.h"

using namespace Orvane::Services;

namespace {

TEST(ClockTest, BreaksInstantsDownForAnOffset) {
    struct Case {
        std::int64_t ms;
        int offset;
        int year, month, day, hour, minute, second, millisecond, dayOfWeek;
    };
    // Offsets are in seconds and Sunday is day 0. In the last row midnight UTC on 1 January 2024
    // less 18000 s is 19:00 on Sunday, 31 December 2023.
    const Case cases[] = {
        {0, 0, 1970, 1, 1, 0, 0, 0, 0, 4},
        {951782400000, 0, 2000, 2, 29, 0, 0, 0, 0, 2},
        {-1000, 0, 1969, 12, 31, 23, 59, 59, 0, 3},
        {-1, 0, 1969, 12, 31, 23, 59, 59, 999, 3},
        {1709251199000, 3600, 2024, 3, 1, 0, 59, 59, 0, 5},
        {1704067200000, -18000, 2023, 12, 31, 19, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const LocalDateTime t = ToLocalDateTime(c.ms, c.offset);
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(t.year, c.year);
        EXPECT_EQ(t.month, c.month);
        EXPECT_EQ(t.day, c.day);
        EXPECT_EQ(t.hour, c.hour);
        EXPECT_EQ(t.minute, c.minute);
        EXPECT_EQ(t.second, c.second);
        EXPECT_EQ(t.millisecond, c.millisecond);
        EXPECT_EQ(t.dayOfWeek, c.dayOfWeek);
        EXPECT_EQ(t.utcOffsetSeconds, c.offset);
        // Integer division cuts toward zero, so negative values are shifted first to round down:
        // -1 gives -1000 / 1000 = -1, and -1000 gives -1999 / 1000 = -1.
        EXPECT_EQ(t.unixSeconds, c.ms < 0 ? (c.ms - 999) / 1000 : c.ms / 1000);
    }
}

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
    ManualClock clock(1700000000, 7200);
    EXPECT_EQ(clock.UtcNowSeconds(), 1700000000);
    clock.AdvanceSeconds(3599.5);
    EXPECT_EQ(clock.UtcNowMilliseconds(), 1700003599500);
    // The half second is kept in the milliseconds but cut from the whole seconds.
    EXPECT_EQ(clock.UtcNowSeconds(), 1700003599);
    const LocalDateTime local = clock.LocalNow();
    EXPECT_EQ(local.unixSeconds, 1700003599);
    // 2023-11-14 23:13:19.5 UTC is already the 15th at +2 h.
    EXPECT_EQ(local.day, 15);
    EXPECT_EQ(local.hour, 1);
    EXPECT_EQ(local.minute, 13);
    EXPECT_EQ(local.second, 19);
    EXPECT_EQ(local.millisecond, 500);
    clock.SetUtcMilliseconds(-1);
    EXPECT_EQ(clock.UtcNowSeconds(), -1);  // whole seconds round down, also before 1970
}

TEST(ClockTest, CurrentIsTheSystemClockUntilAnotherIsInstalled) {
    const std::time_t before = std::time(nullptr);
    const std::int64_t now = Clock::Current().UtcNowSeconds();
    // time() reads the coarse clock, which can lag the precise one across a second boundary.
    EXPECT_GE(now, before);
    EXPECT_LE(now, std::time(nullptr) + 1);
    std::tm tm{};
    localtime_r(&before, &tm);
    EXPECT_EQ(SystemClock().UtcOffsetSecondsAt(before), tm.tm_gmtoff);

    ManualClock manual(42);
    {
        ScopedClock scope(manual);
        EXPECT_EQ(Clock::Current().UtcNowSeconds(), 42);
        std::int64_t otherThread = 0;
        std::thread([&] { otherThread = Clock::Current().UtcNowSeconds(); }).join();
        EXPECT_GE(otherThread, before);  // the installed clock is this thread's only
    }
    // Leaving the block must take the manual clock out again, before it is itself destroyed at the
    // end of the test.
    EXPECT_NE(&Clock::Current(), &manual);
}

}  // namespace
