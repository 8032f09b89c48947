#include "rows/RowTime.h"

#include "util/LocalTime.h"

#include <cwchar>

namespace {

bool IsConvertible(tm local)
{
    return mktime(&local) != static_cast<time_t>(-1);
}

std::wstring Format(const tm& local, const wchar_t* format)
{
    wchar_t text[1024];
    size_t length = wcsftime(text, 1024, format, &local);
    return std::wstring(text, length);
}

}  // namespace

bool RowTime::Local(tm& local) const
{
    return ToLocalTime(seconds, local);
}

std::wstring RowTime::Text() const
{
    UseUserLocale();
    tm local;
    if (!Local(local) || !IsConvertible(local))
        return std::wstring();
    return Format(local, L"%x") + L" " + Format(local, L"%X");
}

std::wstring RowTime::ChatDate() const
{
    tm local;
    return Local(local) ? FormatChatDate(local) : std::wstring();
}

void FormatRowTime(int64_t time, RowTime& record)
{
    UseUserLocale();
    record.seconds = time;
}

std::wstring FormatChatDate(const tm& local)
{
    UseUserLocale();
    return IsConvertible(local) ? Format(local, L"%d %B %Y") : std::wstring();
}
