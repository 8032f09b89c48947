// The history database's tables at the current version, and the versioned
// steps that bring an older file up to it.
#pragma once

#include <string>

constexpr int kCurrentSchemaVersion = 10;

// The tables of a new file, before the upgrade steps add the rest.
extern const wchar_t* const kCreateTableStatements[4];

// Recomputations shared by the upgrade and by the writers.
extern const wchar_t* const kRecalcChatCreationTimes;
extern const wchar_t* const kRecalcUsersLastMessageTimes;

// Brings the open database to the current version inside one write
// transaction; 0 when it is there, non-zero (nothing changed) when the version
// could not be read or a step failed. With showSplash, the picture
// "splash.png" of splashFolder shows while the steps run.
int UpgradeDatabase(const std::wstring& splashFolder = std::wstring(), bool showSplash = false);
