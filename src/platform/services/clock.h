#pragma once
#include <cstdint>

namespace Orvane::Services {

// A moment as the player's wall clock shows it, with the offset that turned UTC into it.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 4;             // 0 = Sunday; 1970-01-01 was a Thursday
    int utcOffsetSeconds = 0;      // local = UTC + offset
    std::int64_t unixSeconds = 0;  // the same instant in UTC
};

// Breaks an instant down for a given UTC offset (proleptic Gregorian calendar).
LocalDateTime ToLocalDateTime(std::int64_t unixMilliseconds, int utcOffsetSeconds);

// The one door to the real date and time: timers that span runs (hourly bonus, weekly missions,
// save time stamps) ask it, so tests and the driver can set the date instead of waiting for it.
// Game code reaches it through Clock::Current(); the app or a test may install another one.
class Clock {
public:
    virtual ~Clock() = default;

    virtual std::int64_t UtcNowMilliseconds() const = 0;
    // Offset of local time from UTC at the given instant (changes with daylight saving).
    virtual int UtcOffsetSecondsAt(std::int64_t unixSeconds) const = 0;

    // Whole Unix seconds (UTC), rounded down.
    std::int64_t UtcNowSeconds() const;
    LocalDateTime LocalNow() const;

    // The clock of this thread: the one last installed with SetCurrent, else a SystemClock.
    static Clock& Current();
    // nullptr goes back to the system clock. The caller keeps `clock` alive while it is current.
    static void SetCurrent(Clock* clock);
};

// The operating system's clock and time zone.
class SystemClock final : public Clock {
public:
    std::int64_t UtcNowMilliseconds() const override;
    int UtcOffsetSecondsAt(std::int64_t unixSeconds) const override;
};

// A clock that only moves when told to, for tests and replays; its time zone is a fixed offset.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t unixSeconds = 0, int utcOffsetSeconds = 0)
        : nowMs_(unixSeconds * 1000), offset_(utcOffsetSeconds) {}

    std::int64_t UtcNowMilliseconds() const override { return nowMs_; }
    int UtcOffsetSecondsAt(std::int64_t) const override { return offset_; }

    void SetUtcSeconds(std::int64_t unixSeconds) { nowMs_ = unixSeconds * 1000; }
    void SetUtcMilliseconds(std::int64_t unixMilliseconds) { nowMs_ = unixMilliseconds; }
    void SetUtcOffsetSeconds(int offset) { offset_ = offset; }
    void AdvanceSeconds(double seconds);

private:
    std::int64_t nowMs_;
    int offset_;
};

// Installs a clock for the current scope and puts the previous one back afterwards.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

}  // namespace Orvane::Services
