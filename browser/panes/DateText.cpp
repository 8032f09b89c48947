#include "panes/DateText.h"

#include "panes/MonthNames.h"
#include "util/TextConversions.h"

#include <cstdio>

namespace {

const wchar_t kBlank = L' ';

// Images of the dates tree's icon list.
enum { kSummerImage = 1, kWinterImage = 2, kSpringImage = 3, kAutumnImage = 4, kDayImage = 5 };

// Reads what stands between the first two dashes: in "2011-03-14" they are at 4 and 7, so 2
// characters from 5 give 3. Without two dashes it is 0, which callers treat as no month.
int MonthNumberOfDate(const std::wstring& date)
{
    const size_t first = date.find(L'-');
    if (first == std::wstring::npos)
        return 0;
    const size_t second = date.find(L'-', first + 1);
    if (second == std::wstring::npos)
        return 0;
    return FromWString<int>(date.substr(first + 1, second - first - 1));
}

}  // namespace

std::wstring GetDateYear(const std::wstring& date)
{
    const size_t dash = date.find(L'-');
    const size_t start = date.find_first_not_of(kBlank);
    // Leading blanks are dropped, and a text with nothing before its dash has no year.
    if (dash == std::wstring::npos || start == std::wstring::npos || start >= dash)
        return std::wstring();
    return date.substr(start, dash - start);
}

std::wstring GetDateMonthName(const std::wstring& date)
{
    const int month = MonthNumberOfDate(date);
    if (month < 1 || month > 12)
        return std::wstring();
    return MonthNames()[month - 1];
}

std::wstring GetDateDay(const std::wstring& date)
{
    // The last dash precedes the day, of which at most two characters are taken.
    const size_t dash = date.rfind(L'-');
    return dash == std::wstring::npos ? std::wstring() : date.substr(dash + 1, 2);
}

std::wstring GetDateTime(const std::wstring& date)
{
    const size_t dash = date.rfind(L'-');
    // Skips the dash and two day digits: with the dash at 7 the search starts at 10 and finds the
    // time at 11. A text that ends with the day gives an empty time.
    if (dash == std::wstring::npos || dash + 3 > date.size())
        return std::wstring();
    const size_t start = date.find_first_not_of(kBlank, dash + 3);
    return start == std::wstring::npos ? std::wstring() : date.substr(start);
}

int MonthNumber(const std::wstring& monthName)
{
    const std::vector<std::wstring>& names = MonthNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == monthName)
            return static_cast<int>(i) + 1;
    return 0;
}

int SeasonImage(int month)
{
    // Indexed by month - 1, so December, in the last place, is winter like January and February.
    static const int kSeasons[12] = {kWinterImage, kWinterImage, kSpringImage, kSpringImage, kSpringImage,
                                     kSummerImage, kSummerImage, kSummerImage, kAutumnImage, kAutumnImage,
                                     kAutumnImage, kWinterImage};
    return (month >= 1 && month <= 12) ? kSeasons[month - 1] : kDayImage;
}

std::wstring MakeDatePrefix(const std::wstring& year, const std::wstring& monthName, const std::wstring& day)
{
    if (monthName.empty())
        return year;
    wchar_t month[16];
    swprintf(month, 16, L"%.2d", MonthNumber(monthName));
    std::wstring prefix = year + L"-" + month;
    return day.empty() ? prefix : prefix + L"-" + day;
}

std::wstring MakeDateKey(const std::wstring& year, const std::wstring& monthName, const std::wstring& day,
                         const std::wstring& chatText)
{
    return MakeDatePrefix(year, monthName, day) + L" " + chatText.substr(0, chatText.find(kBlank));
}
