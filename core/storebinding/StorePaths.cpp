/*
 * Keeps three paths in one static record that is read and written through member pointers under
 * the store lock. The two library setters test the disk before they store a value.
 */
#include "storebinding/StorePaths.h"

#include "storebinding/StoreLock.h"
#include "util/Logging.h"

#include <windows.h>

#include <cstdio>

namespace {

struct Paths {
    std::wstring database;
    std::wstring library;
    std::wstring sqliteFolder;
};

Paths& ThePaths()
{
    static Paths paths;
    return paths;
}

std::wstring Read(std::wstring Paths::*member)
{
    // Loading the store reads paths while it already holds this lock, so the lock must be
    // re-entrant. The result is copied before the lock is released.
    StoreLock lock;
    return ThePaths().*member;
}

void Write(std::wstring Paths::*member, const std::wstring& value)
{
    StoreLock lock;
    ThePaths().*member = value;
}

}  // namespace

bool FileExistsAt(const std::wstring& path)
{
    // Also true for a folder.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring GetDBPath() { return Read(&Paths::database); }
std::wstring GetDBLibPath() { return Read(&Paths::library); }
std::wstring GetSQLitePath() { return Read(&Paths::sqliteFolder); }

void SetDBPath(const std::wstring& path) { Write(&Paths::database, path); }

void SetDBLibPath(const std::wstring& path)
{
    if (FileExistsAt(path))
        Write(&Paths::library, path);
    else
        LogPrintf("\r\nSetDBLibPath Function. File not found: %ls\r\n", path.c_str());
}

void SetSQLitePath(const std::wstring& folder)
{
    // Joined without a separator: "C:\App" would test "C:\Appsqlite3.dll" and be refused.
    if (FileExistsAt(folder + L"sqlite3.dll"))
        Write(&Paths::sqliteFolder, folder);
    else
        LogPrintf("\r\nSetSQLitePath Function. File not found: %ls\r\n", folder.c_str());
}
