// Whole days before tomorrow's local midnight, on the local calendar.
#include "DaysAgo.h"
#include "LocalTimes.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {


TEST(DaysAgo, CountsLocalCalendarDays)
{
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t expected;
    };
    const int64_t now = LocalSeconds(2011, 3, 1, 10, 0, 0);
    const Case cases[] = {
        {2011, 3, 1, 0, 0, 1, 0},    {2011, 3, 1, 23, 59, 59, 0}, {2011, 3, 1, 0, 0, 0, 1},
        {2011, 2, 28, 23, 59, 59, 1}, {2011, 2, 28, 0, 0, 1, 1},  {2011, 2, 28, 0, 0, 0, 2},
        {2011, 3, 2, 12, 0, 0, 0},    {2011, 3, 3, 0, 0, 1, -1},  {2010, 3, 1, 12, 0, 0, 365},
        {2010, 2, 28, 12, 0, 0, 366}, {1970, 12, 30, 0, 0, 0, 14672},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
                                        << c.minute << ":" << c.second);
        EXPECT_EQ(c.expected, DaysAgo(LocalSeconds(c.year, c.month, c.day, c.hour, c.minute, c.second), now));
    }
}

TEST(DaysAgo, ReadsTheClockByDefault)
{
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    EXPECT_EQ(DaysAgo(now, now), DaysAgo(now));
    EXPECT_EQ(DaysAgo(now - 86400 * 3, now), DaysAgo(now - 86400 * 3));
}

}  // namespace
