/*
 * Runs small conversion, matching, date, clipboard, menu and throttle helpers against tables of
 * literal inputs and expected results. Time never comes from the machine where it matters: a test
 * puts a FixedClock or FixedSteadyClock on its stack, and the helper under test reads that clock.
 * The C runtime locale, the C++ global locale and the clipboard are process-wide state, so tests
 * that touch them put them back or close them before the next one runs. The date tests also depend
 * on the time zone chosen at program start.
 */
#include "util/Clipboard.h"
#include "util/Clock.h"
#include "util/ContextMenu.h"
#include "util/DateGroups.h"
#include "util/LocalTime.h"
#include "util/ModulePath.h"
#include "util/TextConversions.h"
#include "util/Throttle.h"
#include "util/WildcardMatch.h"

#include "LocalTimes.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale>

namespace {

// A user locale that groups digits and writes a decimal comma.
struct CommaPunctuation : std::numpunct<wchar_t> {
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    // The character's value is the group size, so a stream that picked up this locale would write
    // 1234567 as 1.234.567. That is what makes a conversion that forgets the classic locale
    // visible.
    std::string do_grouping() const override { return "\3"; }
    std::wstring do_truename() const override { return L"ja"; }
};

// Runs a test with both the C runtime's and the C++ global locale set to a
// user's locale that differs from the classic one.
class ForeignLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The new locale owns the facet and deletes it with its last copy, so there is no delete
        // here. Mixing in a facet leaves the locale without a name, and installing a nameless
        // locale does not set the C runtime's, hence the separate call below.
        mPreviousGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaPunctuation));
        _wsetlocale(LC_ALL, L"German_Germany.1252");
    }
    void TearDown() override
    {
        std::locale::global(mPreviousGlobal);
        _wsetlocale(LC_ALL, L"C");
    }

private:
    std::locale mPreviousGlobal;
};

}  // namespace

TEST_F(ForeignLocale, ValuesBecomeClassicTexts)
{
    EXPECT_EQ(L"1", ToWString(true));
    EXPECT_EQ(L"0", ToWString(false));
    EXPECT_EQ(L"-1234567", ToWString<int>(-1234567));
    EXPECT_EQ(L"1234567", ToWString<long>(1234567L));
    EXPECT_EQ(L"4294967295", ToWString<unsigned long>(4294967295UL));
    // This is 2^53 + 1, which a double cannot hold: a conversion passing through one would end in
    // 992 instead of 993.
    EXPECT_EQ(L"-9007199254740993", ToWString<int64_t>(-9007199254740993LL));
    EXPECT_EQ(L"-9007199254740993", Int64ToWString(-9007199254740993LL));
    EXPECT_EQ(L"9223372036854775807", Int64ToWString(INT64_MAX));
    EXPECT_EQ(L"0.25", ToWString(0.25));
    // Doubles keep six significant digits, the default of a stream. For the same reason
    // 15000000.0, whose exponent 7 is not below that precision, turns to scientific notation as
    // 1.5e+07.
    EXPECT_EQ(L"0.333333", ToWString(1.0 / 3.0));
    EXPECT_EQ(L"1.5e+07", ToWString(15000000.0));
    long value = -42;
    EXPECT_EQ(L"-42", LongPointerToWString(&value));
}

TEST_F(ForeignLocale, ClassicTextsBecomeValues)
{
    EXPECT_EQ(1234567L, FromWString<long>(L"1234567"));
    // Leading blanks are skipped and reading stops at the first character that cannot belong to
    // the number, so 12abc gives 12. With no digits at all, as in abc or the empty text, the
    // result is 0 and not an error.
    EXPECT_EQ(-15, FromWString<int>(L"  -15"));
    EXPECT_EQ(12, FromWString<int>(L"12abc"));
    EXPECT_EQ(0, FromWString<int>(L"abc"));
    EXPECT_EQ(0, FromWString<long>(L""));
    // Lies above 2147483647, the largest signed 32-bit value, so it only comes through when the
    // text is read as unsigned.
    EXPECT_EQ(4000000000UL, FromWString<unsigned long>(L"4000000000"));
    EXPECT_DOUBLE_EQ(0.25, FromWString<double>(L"0.25"));
    EXPECT_DOUBLE_EQ(1500.0, FromWString<double>(L"1.5e3"));
    EXPECT_DOUBLE_EQ(0.0, FromWString<double>(L"x"));
    // A decimal comma is no part of a classic number.
    EXPECT_DOUBLE_EQ(0.0, FromWString<double>(L"0,25"));
}

TEST(Conversions, OnlyOneIsTrue)
{
    struct Case {
        const wchar_t* text;
        bool value;
    };
    // The text is judged as a whole number, not by its first character: 10 is false although it
    // starts with 1, while a blank before the 1 does no harm. Words such as true and yes count as
    // false.
    const Case cases[] = {{L"1", true}, {L"0", false}, {L"yes", false}, {L"2", false},
                          {L"true", false}, {L"", false}, {L"10", false}, {L" 1", true}};
    for (const Case& c : cases)
        EXPECT_EQ(c.value, FromWString<bool>(c.text)) << c.text;
}

TEST(Conversions, MinutesAndSeconds)
{
    struct Case {
        int seconds;
        const wchar_t* text;
    };
    // Minutes are padded to two digits but never carried into hours: 3725 seconds are 62 * 60 + 5
    // and give 62:05, and 6000 seconds give three digits of minutes.
    const Case cases[] = {{0, L"00:00"}, {59, L"00:59"}, {61, L"01:01"}, {3725, L"62:05"}, {6000, L"100:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.text, FormatMinutesSeconds(c.seconds)) << c.seconds;
}

TEST(Conversions, NarrowTexts)
{
    EXPECT_EQ(L"", NarrowToWide(""));
    EXPECT_EQ(L"Call failed", NarrowToWide("Call failed"));
}

TEST(Wildcards, MatchTheWholeTextWithBacktracking)
{
    struct Case {
        const wchar_t* pattern;
        const wchar_t* text;
        bool matches;
    };
    // A star takes any run of characters, the empty one included, a question mark exactly one, and
    // case counts. Several rows fail without going back to the last star: *c on abcdc first meets
    // a c in the middle and must move on to the final one, and *ab*ab* on aabab works only when
    // the first star takes the leading a.
    const Case cases[] = {
        {L"*", L"", true},          {L"*", L"anything", true},  {L"", L"", true},
        {L"", L"a", false},         {L"?", L"", false},         {L"?", L"a", true},
        {L"abc", L"abc", true},     {L"abc", L"abcd", false},   {L"abc", L"xabc", false},
        {L"*b*", L"abc", true},     {L"b?", L"abc", false},     {L"*b?", L"abc", true},
        {L"*c", L"abc", true},      {L"*c", L"abcdc", true},    {L"*c", L"abcd", false},
        {L"*?", L"", false},        {L"*?", L"a", true},        {L"*?", L"ab", true},
        {L"?", L"ab", false},       {L"*a?c*", L"abxac", false}, {L"*a?c*", L"xxabcxx", true},
        {L"*ab*ab*", L"aabab", true}, {L"a*b*c", L"aXbYbZc", true}, {L"a*b*c", L"aXcYb", false},
        {L"**x", L"x", true},       {L"*Hello*", L"hello", false}, {L"*?*?*", L"a", false},
        {L"*aaa*", L"aabaaab", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.matches, WildcardMatch(c.pattern, c.text)) << c.pattern << L" against " << c.text;
}

TEST(Paths, FolderOfAPath)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
    };
    const Case cases[] = {{L"C:\\a\\b\\ConvologCore.dll", L"C:\\a\\b\\"},
                          {L"C:\\file.txt", L"C:\\"},
                          {L"\\\\server\\share\\x.ini", L"\\\\server\\share\\"}};
    for (const Case& c : cases) {
        // GetFolderOfPath shortens the string it is given, so the table's literal is copied first.
        // The closing backslash stays, and a file name can be appended directly.
        std::wstring path = c.path;
        GetFolderOfPath(path);
        EXPECT_EQ(c.folder, path);
    }
    std::wstring module = GetModulePath();
    EXPECT_NE(std::wstring::npos, module.find(L"CoreTests.exe"));
}

TEST(LocaleNames, CountryAndCodePageOnlyWhenPresent)
{
    EXPECT_EQ(L"English_United States.1252", ComposeLocaleName(L"English", L"United States", L"1252"));
    EXPECT_EQ(L"English.1252", ComposeLocaleName(L"English", L"", L"1252"));
    EXPECT_EQ(L"English", ComposeLocaleName(L"English", L"", L""));
    EXPECT_FALSE(GetLocaleName().empty());
}

TEST(LocaleNames, MonthNamesInTheUsersLanguage)
{
    std::vector<std::wstring> names{L"kept"};
    GetMonthNames(names);
    // One entry was there before and twelve are appended, which puts each month at the index of
    // its number. The check is an ASSERT because the lines below index up to 12.
    ASSERT_EQ(13u, names.size());
    EXPECT_EQ(L"kept", names[0]);
    for (const std::wstring& name : names)
        EXPECT_FALSE(name.empty());
    // Wine's test prefix runs with an English user locale.
    EXPECT_EQ(L"January", names[1]);
    EXPECT_EQ(L"December", names[12]);
    _wsetlocale(LC_ALL, L"C");
}

namespace {

// Initialised at namespace scope, so the zone is chosen at program start, before a test asks for a
// local time.
const bool g_windowsTimeZone = UseWindowsTimeZone();

}  // namespace

TEST(DateGroups, DaysCountLocalCalendarDays)
{
    FixedClock clock(LocalSeconds(2024, 6, 15, 10, 30, 0));
    struct Case {
        int64_t time;
        int64_t days;
    };
    // Midnights are counted, not spans of 24 hours: 23:59:59 of 14 June is only ten and a half
    // hours before the clock's 10:30 and is already 1 day ago. The year back gives 366 because 29
    // February 2024 lies between. Tomorrow still counts as 0, and the day after it is the first to
    // go negative.
    const Case cases[] = {
        {LocalSeconds(2024, 6, 15, 0, 0, 1), 0},  {LocalSeconds(2024, 6, 14, 23, 59, 59), 1},
        {LocalSeconds(2024, 6, 15, 0, 0, 0), 0},  {LocalSeconds(2024, 6, 15, 23, 59, 59), 0},
        {LocalSeconds(2024, 6, 14, 0, 0, 0), 1},  {LocalSeconds(2024, 6, 8, 12, 0, 0), 7},
        {LocalSeconds(2024, 5, 15, 12, 0, 0), 31}, {LocalSeconds(2023, 6, 15, 12, 0, 0), 366},
        {LocalSeconds(2024, 6, 16, 12, 0, 0), 0}, {LocalSeconds(2024, 6, 17, 12, 0, 0), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.days, DaysAgo(c.time)) << FormatDateTime(c.time);
}

// The test program runs in a Central European zone (see CMakeLists.txt).
TEST(DateGroups, DaylightSavingDaysKeepTheirDates)
{
    // The midnights around 31 March lie 23 hours apart only where clocks go forward that day;
    // elsewhere the cases below would prove nothing about the change.
    if (LocalSeconds(2024, 4, 1, 0, 0, 0) - LocalSeconds(2024, 3, 31, 0, 0, 0) != 23 * 3600)
        GTEST_SKIP() << "the time zone has no daylight-saving change on 31 March 2024";
    {
        // The day of the spring change has 23 hours: tomorrow's midnight lies
        // less than a day after yesterday's last second.
        FixedClock clock(LocalSeconds(2024, 3, 31, 0, 30, 0));
        EXPECT_EQ(0, DaysAgo(LocalSeconds(2024, 3, 31, 0, 0, 1)));
        EXPECT_EQ(1, DaysAgo(LocalSeconds(2024, 3, 30, 23, 59, 59)));
        EXPECT_EQ(1, DaysAgo(LocalSeconds(2024, 3, 30, 0, 0, 1)));
        EXPECT_EQ(2, DaysAgo(LocalSeconds(2024, 3, 29, 23, 59, 59)));
    }
    {
        FixedClock clock(LocalSeconds(2024, 4, 1, 23, 30, 0));
        EXPECT_EQ(1, DaysAgo(LocalSeconds(2024, 3, 31, 0, 0, 1)));
        // Only 46 hours, 30 minutes and 1 second have really passed, since the day between lost an
        // hour. Dividing elapsed seconds by 86400 would give 1 where the calendar says 2.
        EXPECT_EQ(2, DaysAgo(LocalSeconds(2024, 3, 30, 23, 59, 59)));
    }
}

TEST(DateGroups, NamesByDays)
{
    FixedClock clock(LocalSeconds(2024, 6, 15, 10, 30, 0));
    struct Case {
        uint32_t days;
        const wchar_t* name;
    };
    // The rows sit on both sides of each limit: 2 to 7 days give a date, 8 to 30 the week group,
    // 31 to 365 the month group and 366 upwards the year group. The days are unsigned, so -1
    // arrives as 4294967295 and lands among the oldest.
    const Case cases[] = {
        {0, L"Today"}, {1, L"Yesterday"}, {2, L"13 June 2024"}, {7, L"08 June 2024"},
        {8, L"Older than 1 week"}, {30, L"Older than 1 week"}, {31, L"Older than 1 month"},
        {365, L"Older than 1 month"}, {366, L"Older than 1 year"},
        {static_cast<uint32_t>(-1), L"Older than 1 year"},
    };
    for (const Case& c : cases) {
        std::wstring name;
        GetDateGroupName(c.days, name);
        EXPECT_EQ(c.name, name) << c.days;
    }
    EXPECT_TRUE(IsDateGroupName(L"Today"));
    EXPECT_TRUE(IsDateGroupName(L"09 June 2024"));
    EXPECT_TRUE(IsDateGroupName(L"Older than 1 year"));
    // Whether a date is a group name depends on the clock: on 15 June, 9 June is 6 days back and
    // has its own group, while 7 June is 8 days back and already falls under the week group.
    EXPECT_FALSE(IsDateGroupName(L"07 June 2024"));
    EXPECT_FALSE(IsDateGroupName(L"Friends"));
    _wsetlocale(LC_ALL, L"C");
}

TEST(DateTexts, LocalFormats)
{
    int64_t time = LocalSeconds(2024, 2, 9, 7, 5, 3);
    EXPECT_EQ(L"2024-02-09 07:05:03", FormatDateTime(time));
    FixedClock clock(time);
    EXPECT_EQ(L"20240209", TodayAsYYYYMMDD());
    EXPECT_EQ(L"09 February 2024", FormatDayMonthYear(time));
    _wsetlocale(LC_ALL, L"C");
}

TEST(Clipboard, CopiesUnicodeText)
{
    // Mixes Latin and Cyrillic letters that no single 8-bit Windows code page holds together, so a
    // detour through narrow text would lose some.
    const std::wstring text = L"Gr\u00fc\u00dfe \u043f\u0440\u0438\u0432\u0435\u0442";
    ASSERT_EQ(1, CopyTextToClipboard(nullptr, text));
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The clipboard keeps ownership of this handle: it is locked, read and unlocked before the
    // clipboard is closed, and never freed here.
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(text, static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    CloseClipboard();
}

TEST(Clipboard, ReportsAClipboardThatCannotBeOpened)
{
    // Another holder keeps the clipboard open.
    HWND holder = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(OpenClipboard(holder));
    // Starts at a value that is neither success (1) nor refusal (0), so the final check cannot
    // pass unless the thread has written its answer.
    DWORD result = 2;
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* out) -> DWORD {
            *static_cast<DWORD*>(out) = CopyTextToClipboard(nullptr, L"refused");
            return 0;
        },
        &result, 0, nullptr);
    // The clipboard must stay open until the thread has tried it, and result lives on this stack,
    // so nothing may be closed or left before the thread ends.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseClipboard();
    DestroyWindow(holder);
    EXPECT_EQ(0u, result);
}

TEST(ContextMenus, APointOnNoMonitorIsBroughtIntoTheNearestWorkAreaAcrossOnly)
{
    MONITORINFO monitor{sizeof(monitor), {}, {}, 0};
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor));
    const RECT work = monitor.rcWork;
    struct Case {
        POINT point;
        POINT placed;
    };
    // The right edge of a RECT lies just outside it, so the last usable column is right - 1, while
    // left itself is inside. With a work area from 0 to 1920, x = 6920 becomes 1919 and x = -5000
    // becomes 0.
    const Case cases[] = {
        {{work.left + 10, work.top + 20}, {work.left + 10, work.top + 20}},  // on the monitor: unchanged
        {{work.right + 5000, work.top + 20}, {work.right - 1, work.top + 20}},
        {{work.left - 5000, work.top + 20}, {work.left, work.top + 20}},
        {{work.left + 10, work.bottom + 5000}, {work.left + 10, work.bottom + 5000}},  // the height is the menu's own affair
    };
    for (const Case& c : cases) {
        const POINT placed = KeepOnMonitor(c.point);
        EXPECT_EQ(c.placed.x, placed.x) << c.point.x << "," << c.point.y;
        EXPECT_EQ(c.placed.y, placed.y) << c.point.x << "," << c.point.y;
    }
}

TEST(Throttle, RunsAtMostOncePerIntervalAndKeepsTheLastRequest)
{
    // The clock runs 10000, 10030, 10100, 10200, 10201. The request at 10030 is refused but
    // remembered, due in 100 - 30 = 70, and is handed out once at 10100.
    FixedSteadyClock clock(10000);
    Throttle throttle(100);
    EXPECT_TRUE(throttle.Request()) << "the first request runs at once";
    EXPECT_FALSE(throttle.Waiting());
    clock.Advance(30);
    EXPECT_FALSE(throttle.Request());
    EXPECT_TRUE(throttle.Waiting());
    EXPECT_EQ(throttle.DueIn(), 70u);
    EXPECT_FALSE(throttle.TakeDue()) << "not before the interval has passed";
    clock.Advance(70);
    EXPECT_TRUE(throttle.TakeDue());
    EXPECT_FALSE(throttle.Waiting());
    EXPECT_FALSE(throttle.TakeDue()) << "nothing waits";

    // A request a whole interval after the last run runs at once.
    clock.Advance(100);
    EXPECT_TRUE(throttle.Request());
    clock.Advance(1);
    EXPECT_FALSE(throttle.Request());
    // Forgets the waiting request and the last run too; otherwise the request below, 1 after the
    // run at 10200, would be refused.
    throttle.Reset();
    EXPECT_FALSE(throttle.Waiting());
    EXPECT_TRUE(throttle.Request()) << "after a reset the next request runs at once";
}
