// The time of a grid row. A row keeps only the seconds; the calendar record
// and the text it shows are worked out when the row is painted or copied,
// which is a handful of rows at a time.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

struct RowTime {
    int64_t seconds = 0;

    // False when the C runtime cannot convert the time.
    bool Local(tm& local) const;
    // The user locale's "%x %X"; empty when the time cannot be converted.
    std::wstring Text() const;
    // FormatChatDate of the calendar record; empty when it cannot be converted.
    std::wstring ChatDate() const;
};

// Fills the record from seconds since 1970; the C runtime's locale is the
// user's from the first call on, so the texts read later are the user's.
void FormatRowTime(int64_t time, RowTime& record);
// The date as "%d %B %Y" in the user's language; empty when the calendar
// record does not convert back to a time.
std::wstring FormatChatDate(const tm& local);
