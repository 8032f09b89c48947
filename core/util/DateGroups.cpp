#include "DateGroups.h"

#include "Clock.h"
#include "LocalTime.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

int64_t FloorDivide(int64_t value, int64_t divisor)
{
    int64_t quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
int64_t DayNumber(int64_t year, int64_t month, int64_t day)
{
    year -= month <= 2;
    int64_t era = FloorDivide(year, 400);
    int64_t yearOfEra = year - era * 400;
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The local calendar day of a time; a time the runtime cannot convert counts by its UTC day.
int64_t LocalDayNumber(int64_t time)
{
    tm local;
    if (!ToLocalTime(time, local))
        return FloorDivide(time, kSecondsPerDay);
    return DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Noon of the local calendar day that lies the given number of days before now.
int64_t NoonDaysBefore(int64_t now, uint32_t days)
{
    tm local;
    if (!ToLocalTime(now, local))
        return now - static_cast<int64_t>(days) * kSecondsPerDay;
    local.tm_mday -= static_cast<int>(days);
    local.tm_hour = 12;
    local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;
    return _mktime64(&local);
}

const wchar_t* const kOlderThanWeek = L"Older than 1 week";
const wchar_t* const kOlderThanMonth = L"Older than 1 month";
const wchar_t* const kOlderThanYear = L"Older than 1 year";

}  // namespace

int64_t DaysAgo(int64_t time)
{
    // Counted on the calendar, not in 86400-second steps, so that a day of a
    // daylight-saving change does not move a time into the neighbouring day.
    int64_t days = LocalDayNumber(CurrentTime()) - LocalDayNumber(time);
    return days < 0 ? days + 1 : days;
}

void GetDateGroupName(uint32_t days, std::wstring& name)
{
    if (days == 0)
        name = L"Today";
    else if (days == 1)
        name = L"Yesterday";
    else if (days <= 7)
        name = FormatDayMonthYear(NoonDaysBefore(CurrentTime(), days));
    else if (days <= 30)
        name = kOlderThanWeek;
    else if (days <= 365)
        name = kOlderThanMonth;
    else
        name = kOlderThanYear;
}

bool IsDateGroupName(const std::wstring& text)
{
    for (uint32_t days = 0; days <= 7; ++days) {
        std::wstring name;
        GetDateGroupName(days, name);
        if (name == text)
            return true;
    }
    return text == kOlderThanWeek || text == kOlderThanMonth || text == kOlderThanYear;
}
