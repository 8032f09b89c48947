#include "settings/FirstTimeRun.h"

#include "settings/IniFile.h"
#include "settings/SettingNames.h"
#include "util/TextConversions.h"

#include <windows.h>

std::wstring ProgramModificationMark()
{
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &attributes))
        return Int64ToWString(-1);
    // Joins the two 32-bit halves of the file time. For example, 116444736010000000 / 10000000 is
    // 11644473601, which gives "1"; the division drops fractions of a second.
    ULARGE_INTEGER time;
    time.LowPart = attributes.ftLastWriteTime.dwLowDateTime;
    time.HighPart = attributes.ftLastWriteTime.dwHighDateTime;
    // File times count 100 ns from 1601; 11644473600 seconds lie between 1601 and 1970.
    return Int64ToWString(static_cast<int64_t>(time.QuadPart / 10000000ULL) - 11644473600LL);
}

bool IsFirstTimeRun(bool store)
{
    const std::wstring mark = ProgramModificationMark();
    std::wstring stored;
    IniFile(ApplicationSettingsKind, L"").ReadString(stored, SettingNames::ApplicationRun, SettingNames::FirstTimeRun,
                                                     L"");
    if (store)
        StoreFirstRunMark();
    return stored.empty() || stored != mark;
}

void StoreFirstRunMark()
{
    IniFile(ApplicationSettingsKind, L"").WriteString(SettingNames::ApplicationRun, SettingNames::FirstTimeRun,
                                                      ProgramModificationMark());
}
