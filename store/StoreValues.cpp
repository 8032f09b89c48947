#include "StoreValues.h"

#include <windows.h>

#include <oleauto.h>

#include <charconv>
#include <ctime>

namespace {

bool ParseInt64(const std::wstring& text, int64_t& value)
{
    // No length limit: leading zeros make a long text of a small number, and
    // from_chars reports a value too large for 64 bits.
    if (text.empty())
        return false;
    std::string narrow;
    for (wchar_t c : text) {
        if (!(c == L'-' || (c >= L'0' && c <= L'9')))
            return false;
        narrow.push_back(static_cast<char>(c));
    }
    const char* end = narrow.data() + narrow.size();
    const auto [ptr, error] = std::from_chars(narrow.data(), end, value);
    return error == std::errc() && ptr == end;
}

}  // namespace

QueryParam IdParam(const std::wstring& idText)
{
    int64_t id = 0;
    if (ParseInt64(idText, id))
        return QueryParam(id);
    return QueryParam::NoMatch();
}

int64_t VariantTimeToTime(double oleDate)
{
    SYSTEMTIME fields{};
    // Dates outside what Windows converts (before the year 100, after 9999)
    // are clamped to the earliest time the store reports.
    if (!VariantTimeToSystemTime(oleDate, &fields)) {
        fields = SYSTEMTIME{};
        fields.wYear = 1970;
        fields.wMonth = 1;
        fields.wDay = 1;
    }
    std::tm local{};
    local.tm_year = (fields.wYear < 1970 ? 1970 : fields.wYear) - 1900;
    local.tm_mon = fields.wMonth - 1;
    local.tm_mday = fields.wDay;
    local.tm_hour = fields.wHour;
    local.tm_min = fields.wMinute;
    local.tm_sec = fields.wSecond;
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    return seconds == static_cast<std::time_t>(-1) ? 0 : static_cast<int64_t>(seconds);
}

double ParseStoredTime(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text) {
        if (c > 0x7f)
            return 0.0;
        narrow.push_back(static_cast<char>(c));
    }
    double value = 0.0;
    std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    return value;
}
