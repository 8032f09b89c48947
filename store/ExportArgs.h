// Arguments as the exports receive them: pointers to the caller's objects,
// where a null pointer counts as an empty value.
#pragma once

#include <string>
#include <vector>

inline const std::wstring& TextArg(const std::wstring* text)
{
    static const std::wstring empty;
    return text ? *text : empty;
}

template <typename Item>
const std::vector<Item>& ListArg(const std::vector<Item>* list)
{
    static const std::vector<Item> empty;
    return list ? *list : empty;
}
