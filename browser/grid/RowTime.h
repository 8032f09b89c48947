// The time of a grid row: the calendar record, the seconds and the text the
// row shows.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

struct RowTime {
    tm local{};
    int64_t seconds = 0;
    std::wstring text;
};

// Fills the record from seconds since 1970; the text is the user locale's
// "%x %X"; the C runtime's locale is the user's from the first call on.
// A time that cannot be converted leaves the text empty.
void FormatRowTime(int64_t time, RowTime& record);
// The date as "%d %B %Y" in the user's language; empty when the calendar
// record does not convert back to a time.
std::wstring FormatChatDate(const tm& local);
