/*
 * Turns times into local calendar text through the C runtime and derives the runtime's locale from
 * Windows settings. The functions that give month names set the user's locale before they format;
 * the purely numeric formats do without it.
 */
#include "LocalTime.h"

#include "Clock.h"

#include <windows.h>

#include <clocale>
#include <cwchar>
#include <mutex>

namespace {

std::wstring LocaleInfo(LCID locale, LCTYPE type)
{
    // Stays empty when the lookup fails, so the composed name goes without that part.
    wchar_t text[128] = L"";
    GetLocaleInfoW(locale, type, text, 128);
    return text;
}

std::wstring FormatTm(const tm& local, const wchar_t* format)
{
    wchar_t text[256];
    // wcsftime returns 0 when the result does not fit 256 characters, which gives an empty string.
    size_t length = wcsftime(text, 256, format, &local);
    return std::wstring(text, length);
}

}  // namespace

bool ToLocalTime(int64_t time, tm& local)
{
    __time64_t value = time;
    return _localtime64_s(&local, &value) == 0;
}

std::wstring FormatLocalTime(int64_t time, const wchar_t* format)
{
    tm local;
    return ToLocalTime(time, local) ? FormatTm(local, format) : std::wstring();
}

std::wstring ComposeLocaleName(const std::wstring& language, const std::wstring& country,
                               const std::wstring& codePage)
{
    std::wstring name = language;
    if (!country.empty())
        name += L"_" + country;
    if (!codePage.empty())
        name += L"." + codePage;
    return name;
}

std::wstring GetLocaleName()
{
    // Language and country come from the user's settings, the code page from the system's.
    return ComposeLocaleName(LocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE),
                             LocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SENGCOUNTRY),
                             LocaleInfo(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE));
}

void UseUserLocale()
{
    static std::once_flag once;
    std::call_once(once, [] { _wsetlocale(LC_ALL, GetLocaleName().c_str()); });
}

std::wstring TodayAsYYYYMMDD()
{
    return FormatLocalTime(CurrentTime(), L"%Y%m%d");
}

std::wstring FormatDateTime(int64_t time)
{
    return FormatLocalTime(time, L"%Y-%m-%d %H:%M:%S");
}

std::wstring FormatDayMonthYear(int64_t time)
{
    UseUserLocale();
    return FormatLocalTime(time, L"%d %B %Y");
}

void GetMonthNames(std::vector<std::wstring>& names)
{
    UseUserLocale();
    for (int month = 0; month < 12; ++month) {
        tm date{};
        // Years count from 1900, so this is 2000; only the month affects the output.
        date.tm_year = 100;
        date.tm_mon = month;
        date.tm_mday = 1;
        names.push_back(FormatTm(date, L"%B"));
    }
}
