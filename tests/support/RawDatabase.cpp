/*
 * Runs SQL directly through the SQLite C API on one connection that lives as long as the object.
 * The reading methods share one pattern: PrepareSingle compiles the query, a step fetches a row,
 * and the statement is finalized before the result is returned. Failures to open, execute or
 * prepare are recorded as non-fatal test failures, so a reader still runs on and returns its
 * fallback value.
 */
#include "RawDatabase.h"

#include <gtest/gtest.h>

RawDatabase::RawDatabase(const std::wstring& path)
{
    EXPECT_EQ(SQLITE_OK, sqlite3_open16(path.c_str(), &mDb));
}

RawDatabase::~RawDatabase()
{
    // SQLite refuses to close a connection that has unfinalized statements, so each reader must
    // finalize its own first.
    sqlite3_close(mDb);
}

void RawDatabase::Exec(const std::string& sql)
{
    char* error = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, &error)) << (error ? error : "") << " in " << sql;
    // SQLite allocated the message; freeing null after a success does nothing.
    sqlite3_free(error);
}

int RawDatabase::TryExec(const std::string& sql)
{
    return sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, nullptr);
}

sqlite3_stmt* RawDatabase::PrepareSingle(const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in sql is compiled, and an error leaves the pointer null.
    EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(mDb, sql.c_str(), -1, &statement, nullptr)) << sqlite3_errmsg(mDb) << " in " << sql;
    return statement;
}

int64_t RawDatabase::Int(const std::string& sql)
{
    sqlite3_stmt* statement = PrepareSingle(sql);
    // -999 means no row came back; a row holding NULL reads as 0 instead.
    const int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -999;
    sqlite3_finalize(statement);
    return value;
}

double RawDatabase::Real(const std::string& sql)
{
    sqlite3_stmt* statement = PrepareSingle(sql);
    const double value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_double(statement, 0) : -999.0;
    sqlite3_finalize(statement);
    return value;
}

std::wstring RawDatabase::Text(const std::string& sql)
{
    sqlite3_stmt* statement = PrepareSingle(sql);
    std::wstring value;
    // A NULL column and a missing row both leave the text empty; IsNull tells them apart.
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text16(statement, 0))
        value = static_cast<const wchar_t*>(sqlite3_column_text16(statement, 0));
    sqlite3_finalize(statement);
    return value;
}

bool RawDatabase::IsNull(const std::string& sql)
{
    sqlite3_stmt* statement = PrepareSingle(sql);
    const bool isNull = sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_NULL;
    sqlite3_finalize(statement);
    return isNull;
}

std::vector<std::string> RawDatabase::Rows(const std::string& sql)
{
    std::vector<std::string> rows;
    sqlite3_stmt* statement = PrepareSingle(sql);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            // The columns 1, NULL and x become "1|NULL|x".
            if (column)
                row += "|";
            const unsigned char* text = sqlite3_column_text(statement, column);
            row += text ? reinterpret_cast<const char*>(text) : "NULL";
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
}
