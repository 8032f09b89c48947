// Lists kept in settings values as pieces each followed by a mark:
// "a!b!" holds a and b. A last piece without its mark is no member.
#pragma once

#include <string>
#include <vector>

std::vector<std::wstring> SplitTerminated(const std::wstring& text, wchar_t mark);
std::wstring JoinTerminated(const std::vector<std::wstring>& pieces, wchar_t mark);
