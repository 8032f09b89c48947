#include "grid/RowTime.h"

#include "util/LocalTime.h"

#include <clocale>
#include <cwchar>

void FormatRowTime(int64_t time, RowTime& record)
{
    _wsetlocale(LC_ALL, GetLocaleName().c_str());
    record.seconds = time;
    if (!ToLocalTime(time, record.local))
        return;
    tm probe = record.local;
    if (mktime(&probe) == static_cast<time_t>(-1))
        return;
    wchar_t date[1024];
    wchar_t clock[1024];
    size_t dateLength = wcsftime(date, 1024, L"%x", &record.local);
    size_t clockLength = wcsftime(clock, 1024, L"%X", &record.local);
    record.text = std::wstring(date, dateLength) + L" " + std::wstring(clock, clockLength);
}
