// One value of Skype's per-user "config.xml", read line by line.
#pragma once

#include <string>

// The text after "<tag>" up to "</tag>" (or the line's end) on the last line
// that starts with "<tag>" at its first character. A missing file leaves out
// as it was; a file without such a line gives an empty text.
void ReadConfigTag(const std::wstring& tag, const std::wstring& path, std::wstring& out);
