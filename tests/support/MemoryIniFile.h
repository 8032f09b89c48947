// A settings file kept in memory, for tests of what objects load and save.
#pragma once

#include "settings/IIniFile.h"

#include <map>
#include <string>
#include <vector>
#include <utility>

// Keeps settings as a map from section and key to text, so a test can seed what an object loads
// and inspect what it saves. Reads, writes and section deletion share that map, while the list of
// written keys only grows.
class MemoryIniFile : public IIniFile {
public:
    using Key = std::pair<std::wstring, std::wstring>;

    std::wstring& ReadString(std::wstring& out, const std::wstring& section, const std::wstring& key,
                             const std::wstring& defaultValue) override
    {
        // A stored empty string counts as found and wins over the default.
        auto found = values.find({section, key});
        out = found == values.end() ? defaultValue : found->second;
        return out;
    }
    BOOL WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) override
    {
        values[{section, key}] = value;
        writtenKeys.push_back(key);
        return TRUE;
    }
    BOOL DeleteSection(const std::wstring& section) override
    {
        // Erasing returns the next valid iterator, so the loop advances itself only when it keeps
        // an entry.
        for (auto it = values.begin(); it != values.end();)
            it = it->first.first == section ? values.erase(it) : std::next(it);
        return TRUE;
    }

    std::wstring Value(const std::wstring& section, const std::wstring& key) const
    {
        auto found = values.find({section, key});
        return found == values.end() ? L"<missing>" : found->second;
    }

    std::map<Key, std::wstring> values;
    std::vector<std::wstring> writtenKeys;  // in the order written
};
