/*
 * Turns the argument list into a HostOptions in one pass from left to right, stopping at the first
 * error. Fields not named keep the values they came with, and a repeated value option overwrites
 * the earlier one. On failure options may be partly filled, so callers must check the result
 * first.
 */
#include "HostOptions.h"

#include <cwchar>

namespace {

bool ReadNumber(const std::wstring& text, long& value)
{
    wchar_t* end = nullptr;
    value = std::wcstol(text.c_str(), &end, 10);
    // The whole text must be a number: "250" passes, while "250ms", "-1" and an empty text fail.
    return !text.empty() && *end == L'\0' && value >= 0;
}

}  // namespace

bool HostOptions::Parse(const std::vector<std::wstring>& arguments, HostOptions& options, std::wstring& error)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& name = arguments[i];
        if (name == L"--no-text2") {
            options.hasText2 = false;
            continue;
        }
        if (name.compare(0, 2, L"--") != 0) {
            if (!options.library.empty()) {
                error = L"more than one library: " + name;
                return false;
            }
            options.library = name;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = name + L" needs a value";
            return false;
        }
        // The next argument is taken as the value even if it starts with "--".
        const std::wstring& value = arguments[++i];
        long number = 0;
        if (name == L"--text1")
            options.text1 = value;
        else if (name == L"--text2")
            options.text2 = value;
        else if (name == L"--open-arg" && ReadNumber(value, number))
            options.openArg = static_cast<int>(number);
        else if (name == L"--open-after" && ReadNumber(value, number))
            options.openAfterMs = number;
        else if (name == L"--finalize-after" && ReadNumber(value, number))
            options.finalizeAfterMs = number;
        else {
            error = L"unknown option or bad value: " + name + L" " + value;
            return false;
        }
    }
    // error must come in empty, since success is judged by it.
    if (options.library.empty())
        error = L"no library named";
    return error.empty();
}
