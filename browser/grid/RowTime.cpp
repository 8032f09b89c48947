#include "grid/RowTime.h"

#include "util/LocalTime.h"

#include <cwchar>

namespace {

// Takes the record by value because mktime normalises the one it is given.
bool IsConvertible(tm local)
{
    return mktime(&local) != static_cast<time_t>(-1);
}

std::wstring Format(const tm& local, const wchar_t* format)
{
    wchar_t text[1024];
    // wcsftime returns 0 when the text does not fit, which yields an empty string.
    size_t length = wcsftime(text, 1024, format, &local);
    return std::wstring(text, length);
}

}  // namespace

void FormatRowTime(int64_t time, RowTime& record)
{
    UseUserLocale();
    record.seconds = time;
    if (!ToLocalTime(time, record.local))
        return;
    if (!IsConvertible(record.local))
        return;
    record.text = Format(record.local, L"%x") + L" " + Format(record.local, L"%X");
}

std::wstring FormatChatDate(const tm& local)
{
    UseUserLocale();
    return IsConvertible(local) ? Format(local, L"%d %B %Y") : std::wstring();
}
