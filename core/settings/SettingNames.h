// Names of the settings files, sections and keys that several parts share.
#pragma once

namespace SettingNames {

inline constexpr wchar_t PluginSettingsFile[] = L"PluginSettings.ini";
inline constexpr wchar_t ApplicationSettingsFile[] = L"HistoryApplicationSettings.ini";

// [HistoryApplication] SettingsPath: folder of the application settings file, ending in "\".
inline constexpr wchar_t HistoryApplication[] = L"HistoryApplication";
inline constexpr wchar_t SettingsPath[] = L"SettingsPath";

// [Logging] LoggingInfo: "1" switches logging on.
inline constexpr wchar_t Logging[] = L"Logging";
inline constexpr wchar_t LoggingInfo[] = L"LoggingInfo";

// [AllowHistory] <handle>: "1" records the contact, "0" does not.
inline constexpr wchar_t AllowHistory[] = L"AllowHistory";

// [RemoveMessage] Show: ask before deleting.
inline constexpr wchar_t RemoveMessage[] = L"RemoveMessage";
inline constexpr wchar_t Show[] = L"Show";

// [DB] Path: full path of the history database.
inline constexpr wchar_t DB[] = L"DB";
inline constexpr wchar_t Path[] = L"Path";

// [ApplicationRun] FirstTimeRun: the running program's modification time when a history window first opened.
inline constexpr wchar_t ApplicationRun[] = L"ApplicationRun";
inline constexpr wchar_t FirstTimeRun[] = L"FirstTimeRun";

// A window's size and position.
inline constexpr wchar_t Width[] = L"Width";
inline constexpr wchar_t Height[] = L"Height";
inline constexpr wchar_t PositionX[] = L"PositionX";
inline constexpr wchar_t PositionY[] = L"PositionY";

// Separator inside composite keys and tree item keys.
inline constexpr wchar_t KeySeparator[] = L":";
inline constexpr wchar_t DefaultFontFace[] = L"Tahoma";

}  // namespace SettingNames
