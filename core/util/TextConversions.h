// Values as setting texts, always in the classic locale whatever the user's
// locale is: booleans "1"/"0", decimal integers without grouping, doubles in
// the stream's default form. A text that does not start with a number of the
// type reads as 0 (false, 0.0).
#pragma once

#include <cstdint>
#include <locale>
#include <sstream>
#include <string>

template <typename T>
std::wstring ToWString(T value)
{
    std::wostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

template <typename T>
T FromWString(const std::wstring& text)
{
    std::wistringstream stream(text);
    stream.imbue(std::locale::classic());
    T value{};
    if (!(stream >> value))
        return T{};
    return value;
}

// Only "1" (or a text starting with the number 1) is true.
template <>
bool FromWString<bool>(const std::wstring& text);

// For turning lists of numbers into texts.
std::wstring LongPointerToWString(const long* value);
// The decimal form in which chat and message ids travel to the store.
std::wstring Int64ToWString(int64_t value);

// Converts with the C runtime's multibyte rules of the current locale.
std::wstring NarrowToWide(const char* text);
// Whole minutes (at least two digits), ":", seconds (two digits).
std::wstring FormatMinutesSeconds(int32_t seconds);
