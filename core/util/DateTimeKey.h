// A local date and time written as FormatDateTime writes it, turned once into
// the seconds since 1970 whose local time is written so: one, none for a time
// the clock skips when summer time begins, two in the hour that repeats when
// it ends. A row's time then matches the text by numbers alone.
#pragma once

#include <cstdint>
#include <string>

class DateTimeKey {
public:
    explicit DateTimeKey(const std::wstring& text);

    // Whether FormatDateTime(seconds) equals the text; the empty text stands
    // for every time that cannot be converted.
    bool Matches(int64_t seconds) const
    {
        if (mForUnconvertible)
            return !IsConvertible(seconds);
        return mFirst <= mLast && (seconds == mFirst || seconds == mLast);
    }

private:
    static bool IsConvertible(int64_t seconds);

    bool mForUnconvertible;
    // The earliest and the latest matching second; first > last when none matches.
    int64_t mFirst = 1;
    int64_t mLast = 0;
};
