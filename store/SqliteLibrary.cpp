/*
 * Loads sqlite3.dll and fills g_sqlite, the table of function pointers through which SQLite is
 * called. InitSqliteFunctions has to succeed before an entry is used, and FreeSqliteFunctions sets
 * them back to null. Connections and statements have to be closed before that, as their code
 * leaves with the library.
 */
#include "SqliteLibrary.h"

#include <windows.h>

#include <cstdio>

SqliteFunctions g_sqlite;

namespace {

HMODULE g_sqliteModule = nullptr;

// Deduces the function type from the table's field. A missing name is printed and its entry stays
// null, and loading goes on with the next one.
template <typename Pointer>
void LoadSqliteFunction(Pointer& entry, const char* name)
{
    entry = reinterpret_cast<Pointer>(reinterpret_cast<void*>(GetProcAddress(g_sqliteModule, name)));
    if (!entry)
        std::printf("GetProcAddress error: %s\n", name);
}

}  // namespace

bool SqliteFunctions::CanRunStatements() const
{
    // Covers only what running a statement takes; a library lacking, say, get_autocommit still
    // passes.
    return prepare16 && step && reset && finalize && column_text16 && column_int && column_double &&
           column_int64 && bind_text16 && bind_int64 && bind_double;
}

int InitSqliteFunctions(const std::wstring& folder)
{
    const std::wstring path = folder + L"sqlite3.dll";
    HMODULE module = LoadLibraryW(path.c_str());
    if (!module) {
        std::printf("InitSqliteFunctions Function. File not found: %ls", path.c_str());
        std::fflush(stdout);
        return -1;
    }
    // The old library is released only after the new one has loaded, so a failed load leaves the
    // previous one in use. If both are the same file, the second load raised its reference count
    // and it stays mapped.
    FreeSqliteFunctions();
    g_sqliteModule = module;

    LoadSqliteFunction(g_sqlite.open, "sqlite3_open");
    LoadSqliteFunction(g_sqlite.open16, "sqlite3_open16");
    LoadSqliteFunction(g_sqlite.prepare16, "sqlite3_prepare16");
    LoadSqliteFunction(g_sqlite.step, "sqlite3_step");
    LoadSqliteFunction(g_sqlite.column_count, "sqlite3_column_count");
    LoadSqliteFunction(g_sqlite.column_text16, "sqlite3_column_text16");
    LoadSqliteFunction(g_sqlite.reset, "sqlite3_reset");
    LoadSqliteFunction(g_sqlite.finalize, "sqlite3_finalize");
    LoadSqliteFunction(g_sqlite.close, "sqlite3_close");
    LoadSqliteFunction(g_sqlite.errmsg, "sqlite3_errmsg");
    LoadSqliteFunction(g_sqlite.exec, "sqlite3_exec");
    LoadSqliteFunction(g_sqlite.free, "sqlite3_free");
    LoadSqliteFunction(g_sqlite.column_int, "sqlite3_column_int");
    LoadSqliteFunction(g_sqlite.column_double, "sqlite3_column_double");
    LoadSqliteFunction(g_sqlite.column_int64, "sqlite3_column_int64");
    LoadSqliteFunction(g_sqlite.bind_text16, "sqlite3_bind_text16");
    LoadSqliteFunction(g_sqlite.bind_int64, "sqlite3_bind_int64");
    LoadSqliteFunction(g_sqlite.bind_double, "sqlite3_bind_double");
    LoadSqliteFunction(g_sqlite.get_autocommit, "sqlite3_get_autocommit");
    std::fflush(stdout);
    return 0;
}

void FreeSqliteFunctions()
{
    // The pointers are cleared before the library goes, so none is left pointing into unloaded
    // code; a repeated call does nothing more.
    g_sqlite = SqliteFunctions{};
    if (g_sqliteModule) {
        FreeLibrary(g_sqliteModule);
        g_sqliteModule = nullptr;
    }
}
