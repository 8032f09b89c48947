// Times of local calendar fields, as the store and the core compute them.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

// Wine passes the Unix TZ on to the process, where the C runtime would read a
// zone name such as "Europe/Berlin" as an offset; without it the runtime takes
// Windows' zone, which Wine builds from the same TZ with its rules.
inline bool UseWindowsTimeZone()
{
    _wputenv(L"TZ=");
    _tzset();
    return true;
}

// Seconds since 1970 of a local time, daylight saving decided by the C library.
inline int64_t LocalSeconds(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&fields));
}

// An OLE Automation date of a local time.
inline double OleDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    SYSTEMTIME fields{};
    fields.wYear = static_cast<WORD>(year);
    fields.wMonth = static_cast<WORD>(month);
    fields.wDay = static_cast<WORD>(day);
    fields.wHour = static_cast<WORD>(hour);
    fields.wMinute = static_cast<WORD>(minute);
    fields.wSecond = static_cast<WORD>(second);
    double date = 0.0;
    SystemTimeToVariantTime(&fields, &date);
    return date;
}

// Noon of today, local time, as an OLE Automation date.
inline double TodayAtNoon()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return OleDate(now.wYear, now.wMonth, now.wDay, 12);
}
