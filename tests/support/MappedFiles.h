// Whether this process holds a mapped view of a file: how a test tells that
// SQLite reads a database through a memory map, and that it let go of it.
#pragma once

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cwctype>
#include <string>

namespace mapped_files_detail {

inline std::wstring Lower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return wchar_t(towlower(c)); });
    return text;
}

}  // namespace mapped_files_detail

// path is a full path with a drive; the system names a view's file by its
// device instead, so the rest of the path is what must match.
inline bool ProcessMapsFile(const std::wstring& path)
{
    using mapped_files_detail::Lower;
    const std::wstring wanted = Lower(path.substr(path.find(L':') + 1));
    MEMORY_BASIC_INFORMATION region{};
    for (const char* address = nullptr; VirtualQuery(address, &region, sizeof region) == sizeof region;
         address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.Type != MEM_MAPPED || region.State != MEM_COMMIT)
            continue;
        wchar_t name[MAX_PATH * 2] = {};
        const DWORD length = GetMappedFileNameW(GetCurrentProcess(), region.BaseAddress, name, MAX_PATH * 2);
        const std::wstring mapped = Lower(std::wstring(name, length));
        if (mapped.size() >= wanted.size() && mapped.compare(mapped.size() - wanted.size(), wanted.size(), wanted) == 0)
            return true;
    }
    return false;
}
