/*
 * Reads the names on the first call and hands out the same static vector afterwards.
 */
#include "panes/MonthNames.h"

#include <windows.h>

namespace {

std::vector<std::wstring> ReadMonthNames()
{
    std::vector<std::wstring> names;
    for (LCTYPE month = LOCALE_SMONTHNAME1; month <= LOCALE_SMONTHNAME12; ++month) {
        // A failed read leaves an empty name, so the later months keep their index.
        wchar_t name[80] = L"";
        GetLocaleInfoW(LOCALE_USER_DEFAULT, month, name, 80);
        names.push_back(name);
    }
    return names;
}

}  // namespace

const std::vector<std::wstring>& MonthNames()
{
    static const std::vector<std::wstring> names = ReadMonthNames();
    return names;
}
