#include "DateTimeKey.h"

#include "LocalTime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <initializer_list>

namespace {

constexpr int64_t kHour = 3600;

// The seconds of the calendar fields read as UTC; false for fields the C
// runtime cannot convert.
bool FieldsAsUtc(tm fields, int64_t& seconds)
{
    const __time64_t value = _mkgmtime64(&fields);
    seconds = value;
    return value != static_cast<__time64_t>(-1);
}

// How far local time is ahead of UTC at that second.
bool OffsetAt(int64_t seconds, int64_t& offset)
{
    tm local;
    int64_t asUtc = 0;
    if (!ToLocalTime(seconds, local) || !FieldsAsUtc(local, asUtc))
        return false;
    offset = asUtc - seconds;
    return true;
}

}  // namespace

DateTimeKey::DateTimeKey(const std::wstring& text) : mForUnconvertible(text.empty())
{
    tm fields{};
    if (std::swscanf(text.c_str(), L"%d-%d-%d %d:%d:%d", &fields.tm_year, &fields.tm_mon, &fields.tm_mday,
                     &fields.tm_hour, &fields.tm_min, &fields.tm_sec) != 6)
        return;
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    int64_t wall = 0;
    if (!FieldsAsUtc(fields, wall))
        return;
    // Local time lies within 15 hours of UTC, and no zone changes its offset
    // twice within 30 hours: the offsets at either end of that span are all a
    // matching second can have. Each guess is kept only when it writes as the text.
    for (int64_t probe : {wall - 15 * kHour, wall + 15 * kHour}) {
        int64_t offset = 0;
        if (!OffsetAt(probe, offset))
            continue;
        const int64_t guess = wall - offset;
        if (FormatDateTime(guess) != text)
            continue;
        const bool none = mFirst > mLast;
        mFirst = none ? guess : std::min(mFirst, guess);
        mLast = none ? guess : std::max(mLast, guess);
    }
}

bool DateTimeKey::IsConvertible(int64_t seconds)
{
    tm local;
    return ToLocalTime(seconds, local);
}
