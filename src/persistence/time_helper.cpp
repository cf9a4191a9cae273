/*
 * Pads clock numbers to two digits and asks the clock service for the time; 120 stays "120" and -7
 * becomes "07".
 */
#include "persistence/time_helper.h"

#include "platform/services/clock.h"

std::string TimeHelper::FilterTime(std::int64_t timeUnit) {
    const std::int64_t value = timeUnit < 0 ? -timeUnit : timeUnit;
    return value > 9 ? std::to_string(value) : "0" + std::to_string(value);
}

std::int64_t TimeHelper::GetUnixTimestamp() {
    return Orvane::Services::Clock::Current().UtcNowSeconds();
}
