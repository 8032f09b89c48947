/*
 * Converts flags, numbers and narrow strings to or from wide text, through the header's stream
 * templates or C runtime calls.
 */
#include "TextConversions.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

template <>
bool FromWString<bool>(const std::wstring& text)
{
    // "1" is true; "12", "true" and an empty text are false.
    return FromWString<long>(text) == 1;
}

std::wstring LongPointerToWString(const long* value)
{
    return ToWString<long>(*value);
}

std::wstring Int64ToWString(int64_t value)
{
    wchar_t digits[32];
    _i64tow(value, digits, 10);
    return digits;
}

std::wstring NarrowToWide(const char* text)
{
    size_t length = mbstowcs(nullptr, text, 0);
    // The first pass only measures; -1 reports an invalid sequence.
    if (length == 0 || length == static_cast<size_t>(-1))
        return std::wstring();
    std::vector<wchar_t> wide(length + 1);
    mbstowcs(wide.data(), text, length + 1);
    return std::wstring(wide.data(), length);
}

std::wstring FormatMinutesSeconds(int32_t seconds)
{
    wchar_t text[32];
    // Minutes are not split into hours: 3725 gives "62:05".
    swprintf(text, 32, L"%02d:%02d", seconds / 60, seconds % 60);
    return text;
}
