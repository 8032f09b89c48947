// A settings file in the INI format, read and written as texts.
#pragma once

#include <windows.h>

#include <string>

class IIniFile {
public:
    // Sets out to the value, or to the default when the file, section or key is missing.
    virtual std::wstring& ReadString(std::wstring& out, const std::wstring& section, const std::wstring& key,
                                     const std::wstring& defaultValue) = 0;
    // As ReadString, but a value longer than ReadString's buffer is read in
    // full, for values that must come back as they were written.
    virtual std::wstring& ReadFullString(std::wstring& out, const std::wstring& section, const std::wstring& key,
                                         const std::wstring& defaultValue)
    {
        return ReadString(out, section, key, defaultValue);
    }
    virtual BOOL WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) = 0;
    virtual BOOL DeleteSection(const std::wstring& section) = 0;
    virtual ~IIniFile() = default;
};
