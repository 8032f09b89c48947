#include "DaysAgo.h"

#include <ctime>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Days since 1 January 1970 of a proleptic Gregorian date.
int64_t DayNumber(int64_t year, int64_t month, int64_t day)
{
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool LocalFields(int64_t seconds, std::tm& fields)
{
    const std::time_t value = static_cast<std::time_t>(seconds);
    return localtime_s(&fields, &value) == 0;
}

}  // namespace

int64_t DaysAgo(int64_t t)
{
    return DaysAgo(t, static_cast<int64_t>(std::time(nullptr)));
}

int64_t DaysAgo(int64_t t, int64_t now)
{
    // Counted on the local calendar rather than in elapsed seconds, so that a
    // day of 23 or 25 hours (a daylight-saving change) does not move a time
    // into the neighbouring day.
    std::tm today{};
    std::tm then{};
    if (!LocalFields(now, today) || !LocalFields(t, then))
        return (now - t) / kSecondsPerDay;
    const int64_t tomorrow = DayNumber(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday) + 1;
    const int64_t thenDay = DayNumber(then.tm_year + 1900, then.tm_mon + 1, then.tm_mday);
    const int64_t thenSecondOfDay = then.tm_hour * 3600 + then.tm_min * 60 + then.tm_sec;
    return ((tomorrow - thenDay) * kSecondsPerDay - thenSecondOfDay) / kSecondsPerDay;
}
