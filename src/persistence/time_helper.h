#pragma once
#include <cstdint>
#include <string>

// Small time utilities shared by the save record and the timers of missions and awards.
class TimeHelper {
public:
    // The clock service's current UTC time in whole Unix seconds.
    static std::int64_t GetUnixTimestamp();
    // A clock component with two digits: "05", "00", "10"; the sign is dropped.
    static std::string FilterTime(std::int64_t timeUnit);
};
