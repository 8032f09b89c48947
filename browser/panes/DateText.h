// The parts of a chat's date text ("%Y-%m-%d %H:%M:%S", local time) as the
// dates tree shows them, and the date key built back from the tree's texts.
#pragma once

#include <string>

std::wstring GetDateYear(const std::wstring& date);
// Empty when the text has no month or its number lies outside 1 to 12.
std::wstring GetDateMonthName(const std::wstring& date);
std::wstring GetDateDay(const std::wstring& date);
std::wstring GetDateTime(const std::wstring& date);

// 1 to 12 for a month name of MonthNames(), else 0.
int MonthNumber(const std::wstring& monthName);
// The dates tree's image of a month: winter, spring, summer or autumn; the
// day's sheet for a month it does not know.
int SeasonImage(int month);

// The start that the date texts of a year, a month or a day share: "2011",
// "2011-11" or "2011-11-14" from the year text and, when not empty, the month
// name and the day text.
std::wstring MakeDatePrefix(const std::wstring& year, const std::wstring& monthName, const std::wstring& day);
// "2011-11-14 10:22:33" from the year, month name and day texts and a chat
// item's text, whose time ends at its first blank.
std::wstring MakeDateKey(const std::wstring& year, const std::wstring& monthName, const std::wstring& day,
                         const std::wstring& chatText);
