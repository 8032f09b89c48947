#include "settings/IniFile.h"

#include "settings/SettingNames.h"
#include "util/CriticalSection.h"
#include "util/ModulePath.h"
#include "util/ScopedHandle.h"

#include <vector>

namespace {

constexpr DWORD kReadBufferLength = 10000;

// The plugin settings file chosen at set-up, for every later IniFile of that
// kind. Its lock takes no other (README.md, "Lock order").
struct RememberedPath {
    CriticalSection lock;
    std::wstring path;
};

RememberedPath& Remembered()
{
    static RememberedPath remembered;
    return remembered;
}

std::wstring CoreLibraryFolder()
{
    std::wstring folder = GetModulePath();
    GetFolderOfPath(folder);
    return folder;
}

std::wstring PluginSettingsPath(const std::wstring& folder)
{
    RememberedPath& remembered = Remembered();
    CriticalSectionLock lock(remembered.lock);
    if (!folder.empty())
        remembered.path = folder + SettingNames::PluginSettingsFile;
    if (remembered.path.empty())
        remembered.path = CoreLibraryFolder() + SettingNames::PluginSettingsFile;
    return remembered.path;
}

std::wstring ApplicationSettingsPath()
{
    IniFile pluginSettings(PluginSettingsKind, std::wstring());
    std::wstring folder;
    pluginSettings.ReadString(folder, SettingNames::HistoryApplication, SettingNames::SettingsPath,
                              CoreLibraryFolder());
    return folder + SettingNames::ApplicationSettingsFile;
}

// The profile API writes a file it creates in the ANSI code page, where a
// user name or font face outside it turns into "?"; a file that starts with
// the UTF-16LE byte-order mark is read and written in Unicode. A file that
// exists already is left as it is.
void CreateAsUnicodeWhenMissing(const std::wstring& path)
{
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    const unsigned char byteOrderMark[] = {0xFF, 0xFE};
    DWORD written = 0;
    WriteFile(file.get(), byteOrderMark, sizeof(byteOrderMark), &written, nullptr);
}

}  // namespace

IniFile::IniFile(IniFileKind kind, const std::wstring& folder)
{
    if (kind == PluginSettingsKind)
        mPath = PluginSettingsPath(folder);
    else if (kind == ApplicationSettingsKind)
        mPath = ApplicationSettingsPath();
}

std::wstring& IniFile::ReadString(std::wstring& out, const std::wstring& section, const std::wstring& key,
                                  const std::wstring& defaultValue)
{
    if (mPath.empty()) {
        out = defaultValue;
        return out;
    }
    std::vector<wchar_t> buffer(kReadBufferLength, L'\0');
    GetPrivateProfileStringW(section.c_str(), key.c_str(), defaultValue.c_str(), buffer.data(), kReadBufferLength,
                             mPath.c_str());
    out = buffer.data();
    return out;
}

std::wstring& IniFile::ReadFullString(std::wstring& out, const std::wstring& section, const std::wstring& key,
                                      const std::wstring& defaultValue)
{
    if (mPath.empty()) {
        out = defaultValue;
        return out;
    }
    // A value that fills the buffer may have been cut: read it again into a larger one.
    std::vector<wchar_t> buffer(kReadBufferLength, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetPrivateProfileStringW(section.c_str(), key.c_str(), defaultValue.c_str(),
                                                      buffer.data(), size, mPath.c_str());
        if (length + 1 < size)
            break;
        buffer.assign(buffer.size() * 2, L'\0');
    }
    out = buffer.data();
    return out;
}

BOOL IniFile::WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value)
{
    if (mPath.empty())
        return FALSE;
    CreateAsUnicodeWhenMissing(mPath);
    return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), mPath.c_str());
}

BOOL IniFile::DeleteSection(const std::wstring& section)
{
    if (mPath.empty())
        return FALSE;
    return WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, mPath.c_str());
}

std::unique_ptr<IIniFile> MakeApplicationSettingsFile()
{
    return std::make_unique<IniFile>(ApplicationSettingsKind, std::wstring());
}
