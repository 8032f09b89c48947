// The twelve full month names in the user's language, January first. Read
// once per process from the user's locale settings; the C runtime's locale
// stays as it is.
#pragma once

#include <string>
#include <vector>

const std::vector<std::wstring>& MonthNames();
