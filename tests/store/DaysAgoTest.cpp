// Whole days before tomorrow's local midnight, on the local calendar.
#include "DaysAgo.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Field values are local wall-clock time; mktime turns them into seconds since 1970 in the
// machine's time zone, so the cases hold in whatever zone the test runs.
int64_t Local(int year, int month, int day, int hour, int minute, int second)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value makes mktime work out daylight saving for the date itself; zero would shift
    // summer times by an hour in zones that observe it.
    fields.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&fields));
}

TEST(DaysAgo, CountsLocalCalendarDays)
{
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t expected;
    };
    const int64_t now = Local(2011, 3, 1, 10, 0, 0);
    // Measured back from 2 March 00:00: midnight of 1 March is exactly one day before and gives 1,
    // a second later gives 0. Later times truncate towards zero, so half a day past gives 0.
    const Case cases[] = {
        {2011, 3, 1, 0, 0, 1, 0},    {2011, 3, 1, 23, 59, 59, 0}, {2011, 3, 1, 0, 0, 0, 1},
        {2011, 2, 28, 23, 59, 59, 1}, {2011, 2, 28, 0, 0, 1, 1},  {2011, 2, 28, 0, 0, 0, 2},
        {2011, 3, 2, 12, 0, 0, 0},    {2011, 3, 3, 0, 0, 1, -1},  {2010, 3, 1, 12, 0, 0, 365},
        {2010, 2, 28, 12, 0, 0, 366}, {1970, 12, 30, 0, 0, 0, 14672},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
                                        << c.minute << ":" << c.second);
        EXPECT_EQ(c.expected, DaysAgo(Local(c.year, c.month, c.day, c.hour, c.minute, c.second), now));
    }
}

TEST(DaysAgo, ReadsTheClockByDefault)
{
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // The two sides agree as long as no local midnight falls between reading now and the clock
    // read inside DaysAgo.
    EXPECT_EQ(DaysAgo(now, now), DaysAgo(now));
    EXPECT_EQ(DaysAgo(now - 86400 * 3, now), DaysAgo(now - 86400 * 3));
}

}  // namespace
