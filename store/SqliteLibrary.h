// sqlite3.dll, loaded at run time from a folder the caller names, and the
// entry points the store binds from it by name.
#pragma once

#include <sqlite3.h>

#include <string>

struct SqliteFunctions {
    decltype(&sqlite3_open) open = nullptr;
    decltype(&sqlite3_open16) open16 = nullptr;
    decltype(&sqlite3_prepare16) prepare16 = nullptr;
    decltype(&sqlite3_step) step = nullptr;
    decltype(&sqlite3_column_count) column_count = nullptr;
    decltype(&sqlite3_column_text16) column_text16 = nullptr;
    decltype(&sqlite3_reset) reset = nullptr;
    decltype(&sqlite3_finalize) finalize = nullptr;
    decltype(&sqlite3_close) close = nullptr;
    decltype(&sqlite3_errmsg) errmsg = nullptr;
    decltype(&sqlite3_exec) exec = nullptr;
    decltype(&sqlite3_free) free = nullptr;
    decltype(&sqlite3_column_int) column_int = nullptr;
    decltype(&sqlite3_column_double) column_double = nullptr;
    decltype(&sqlite3_column_int64) column_int64 = nullptr;
    decltype(&sqlite3_bind_text16) bind_text16 = nullptr;
    decltype(&sqlite3_bind_int64) bind_int64 = nullptr;
    decltype(&sqlite3_bind_double) bind_double = nullptr;
    // Tells whether the caller has a transaction open, so a writer can wrap its
    // own check-then-insert in one only when nobody else did.
    decltype(&sqlite3_get_autocommit) get_autocommit = nullptr;

    // Everything a statement needs to be prepared, bound, stepped and read.
    bool CanRunStatements() const;
};

extern SqliteFunctions g_sqlite;

// Loads folder + "sqlite3.dll" (folder ends with a separator) and binds every
// entry point; 0 when the library was loaded, -1 when not.
int InitSqliteFunctions(const std::wstring& folder);

// Forgets every entry point and frees the library.
void FreeSqliteFunctions();
