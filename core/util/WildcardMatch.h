#pragma once

#include <string>

// Matches the whole text: "*" is any run of code units (the empty one too),
// "?" exactly one, everything else must be equal code unit for code unit.
bool WildcardMatch(std::wstring pattern, std::wstring text);
