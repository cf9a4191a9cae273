#include "persistence/time_helper.h"

std::string TimeHelper::FilterTime(std::int64_t timeUnit) {
    const std::int64_t value = timeUnit < 0 ? -timeUnit : timeUnit;
    return value > 9 ? std::to_string(value) : "0" + std::to_string(value);
}
