// How many whole days lie between a time and the local midnight that begins
// tomorrow: a time of today gives 0, yesterday 1, today's midnight exactly 1.
#pragma once

#include <cstdint>

// t and now in seconds since 1970, read in local time.
int64_t DaysAgo(int64_t t);
int64_t DaysAgo(int64_t t, int64_t now);
