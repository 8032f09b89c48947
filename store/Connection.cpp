#include "Connection.h"

#include "MapChoice.h"
#include "QueryRunner.h"
#include "SqliteLibrary.h"

#include <cstdio>

namespace {

sqlite3* g_connection = nullptr;

// A step of opening; its failure is reported as the open's.
bool Succeeds(int result)
{
    if (result != SQLITE_OK) {
        std::printf("Can't open database: %s\n", g_sqlite.errmsg(g_connection));
        std::fflush(stdout);
        return false;
    }
    return true;
}

// sqlite3_open16 accepts any file and fails only at the first read; reading
// the schema here turns a file that is not a database into an open failure,
// before anything could write to it.
bool ConnectionReadsDatabase()
{
    int64_t tables = 0;
    return Succeeds(ExecuteQuery(&tables, ReadInt64Column, L"select count(*) from sqlite_master;"));
}

// Our sqlite3.dll maps no file unless asked, so that a read the drive fails
// is an error SQLite reports. Before the first read, a file judged to lie on
// a local fixed drive is read through a map, which under Wine saves a round
// trip to the server for every page. SQLite has created a new file by now,
// so the judgement always sees the file itself.
bool ConnectionReadsAsTheDriveAllows(const std::wstring& path)
{
    return !MayMapFile(path) || Succeeds(ExecuteQuery(nullptr, nullptr, L"pragma mmap_size = 2147483648;"));
}

}  // namespace

sqlite3* Connection()
{
    return g_connection;
}

bool OpenConnection(const std::wstring& path, const std::wstring& sqliteFolder)
{
    CloseConnection();
    if (InitSqliteFunctions(sqliteFolder) != 0)
        return false;
    if (!g_sqlite.open16 || !g_sqlite.close || !g_sqlite.errmsg)
        return false;

    sqlite3* db = nullptr;
    if (g_sqlite.open16(path.c_str(), &db) != SQLITE_OK) {
        std::printf("Can't open database: %s\n", db ? g_sqlite.errmsg(db) : "out of memory");
        std::fflush(stdout);
        g_sqlite.close(db);
        return false;
    }
    g_connection = db;
    if (!ConnectionReadsAsTheDriveAllows(path) || !ConnectionReadsDatabase()) {
        CloseConnection();
        return false;
    }
    return true;
}

void CloseConnection()
{
    if (g_connection && g_sqlite.close)
        g_sqlite.close(g_connection);
    g_connection = nullptr;
    FreeSqliteFunctions();
}

bool InTransaction()
{
    return g_connection && g_sqlite.get_autocommit && g_sqlite.get_autocommit(g_connection) == 0;
}
