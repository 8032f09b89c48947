// Local calendar times of seconds since 1970, and the user locale's name.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// False when the C runtime cannot convert the time.
bool ToLocalTime(int64_t time, tm& local);
// strftime of the local time; empty when it cannot be converted.
std::wstring FormatLocalTime(int64_t time, const wchar_t* format);

// "English_United States.1252": language, "_" and country when there is one,
// "." and the ANSI code page when there is one.
std::wstring ComposeLocaleName(const std::wstring& language, const std::wstring& country,
                               const std::wstring& codePage);
// The user locale's name in the form the C runtime's setlocale takes.
std::wstring GetLocaleName();
// Sets the C runtime's locale, all categories, to the user's: once per
// process, so that formatting on one thread never changes the locale under
// another thread's feet.
void UseUserLocale();

// Today's local date as "%Y%m%d".
std::wstring TodayAsYYYYMMDD();
// "%Y-%m-%d %H:%M:%S" in local time.
std::wstring FormatDateTime(int64_t time);
// "%d %B %Y" with the month in the user's language; sets the C runtime's
// locale to the user's for the whole process.
std::wstring FormatDayMonthYear(int64_t time);
// Appends the twelve full month names, January first, in the user's
// language; sets the C runtime's locale like FormatDayMonthYear.
void GetMonthNames(std::vector<std::wstring>& names);
