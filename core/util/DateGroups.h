// The date groups of recent contacts: "Today", "Yesterday", the date for two
// to seven days ago, then "Older than 1 week", "... 1 month", "... 1 year".
#pragma once

#include <cstdint>
#include <string>

// Local calendar days from the time's day to today: 0 for today, 1 for
// yesterday. Times after today count toward zero, as whole days do.
int64_t DaysAgo(int64_t time);
void GetDateGroupName(uint32_t days, std::wstring& name);
bool IsDateGroupName(const std::wstring& text);
