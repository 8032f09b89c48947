// Where the store library, SQLite and the history database are. Read and
// written under StoreLock; they live for the whole process.
#pragma once

#include <string>

std::wstring GetDBPath();
std::wstring GetDBLibPath();
// The folder of "sqlite3.dll", ending in "\".
std::wstring GetSQLitePath();

// Taken unchanged, without any check.
void SetDBPath(const std::wstring& path);
// Taken only when a file exists there; otherwise the old path stays.
void SetDBLibPath(const std::wstring& path);
// Taken only when folder + "sqlite3.dll" exists; otherwise the old folder stays.
void SetSQLitePath(const std::wstring& folder);

bool FileExistsAt(const std::wstring& path);
