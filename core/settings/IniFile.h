// The two settings files. "PluginSettings.ini" holds only where the second
// file lives; "HistoryApplicationSettings.ini" holds everything else.
#pragma once

#include "settings/IIniFile.h"

#include <memory>
#include <string>

enum IniFileKind : int {
    PluginSettingsKind = 0,
    ApplicationSettingsKind = 1,
};

class IniFile : public IIniFile {
public:
    // PluginSettingsKind: a non-empty folder becomes the remembered folder of
    // the plugin settings file for the process; an empty one takes the
    // remembered file, else the one next to the core library.
    // ApplicationSettingsKind: the folder is not used; the file lies in the
    // folder that the plugin settings file names, else next to the core library.
    // Any other kind has no file: reads give their defaults.
    IniFile(IniFileKind kind, const std::wstring& folder);

    std::wstring& ReadString(std::wstring& out, const std::wstring& section, const std::wstring& key,
                             const std::wstring& defaultValue) override;
    std::wstring& ReadFullString(std::wstring& out, const std::wstring& section, const std::wstring& key,
                                 const std::wstring& defaultValue) override;
    BOOL WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) override;
    BOOL DeleteSection(const std::wstring& section) override;

    const std::wstring& path() const { return mPath; }

private:
    std::wstring mPath;
};

// The application settings file, the usual way to get it.
std::unique_ptr<IIniFile> MakeApplicationSettingsFile();
