// A settings file held in memory, for tests of what a page reads and writes.
#pragma once

#include "settings/IIniFile.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class MemoryIniFile : public IIniFile {
public:
    std::wstring& ReadString(std::wstring& out, const std::wstring& section, const std::wstring& key,
                             const std::wstring& defaultValue) override
    {
        auto found = values.find({ section, key });
        out = found == values.end() ? defaultValue : found->second;
        return out;
    }
    BOOL WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) override
    {
        values[{ section, key }] = value;
        writes.push_back(key);
        return TRUE;
    }
    BOOL DeleteSection(const std::wstring&) override { return TRUE; }

    std::map<std::pair<std::wstring, std::wstring>, std::wstring> values;
    std::vector<std::wstring> writes;  // the keys, in the order written
};
