// Connection, schema and transaction exports.
#include "Connection.h"
#include "ConvologStore.h"
#include "QueryRunner.h"
#include "Schema.h"

#include <cstdio>

extern "C" int WINAPI InitDB(const std::wstring* path, const std::wstring* sqliteFolder, bool skipUpgrade)
{
    if (!path || !sqliteFolder || !OpenConnection(*path, *sqliteFolder))
        return -1;
    // An old file that cannot be brought up to date is not opened: its
    // statements would fail one by one later.
    if (!skipUpgrade && UpgradeDatabase(*sqliteFolder, true) != 0) {
        CloseConnection();
        return -1;
    }
    return 0;
}

extern "C" int WINAPI CreateDB(const std::wstring* path, const std::wstring* sqliteFolder)
{
    if (!path || !sqliteFolder || !OpenConnection(*path, *sqliteFolder))
        return -1;
    int result = 0;
    for (const wchar_t* statement : kCreateTableStatements)
        result = ExecuteQuery(nullptr, nullptr, statement);
    // A new file that did not reach the current version is no success either.
    if (UpgradeDatabase() != 0 && result == 0)
        result = SQLITE_ERROR;
    return result;
}

extern "C" int WINAPI CloseDB()
{
    CloseConnection();
    return 0;
}

extern "C" int WINAPI BeginTransaction()
{
    return ExecuteQuery(nullptr, nullptr, L"begin;");
}

extern "C" int WINAPI EndTransaction()
{
    return ExecuteQuery(nullptr, nullptr, L"end;");
}

extern "C" int WINAPI Commit()
{
    return ExecuteQuery(nullptr, nullptr, L"commit;");
}

extern "C" int WINAPI RollBack()
{
    return ExecuteQuery(nullptr, nullptr, L"rollback;");
}

// Only a count that was read can tell that no message is stored: a history
// that cannot be read now is not an empty one.
extern "C" int WINAPI IsBaseEmpty()
{
    int64_t count = 0;
    if (ExecuteQuery(&count, ReadInt64Column, L"select count(*) from messages;") != SQLITE_OK)
        return 0;
    return count == 0 ? 1 : 0;
}
