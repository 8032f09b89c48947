/*
 * Runs one SQL statement through the entry points in g_sqlite and hands its rows to a callback.
 * ExecuteQuery takes the statement from Prepare through Bind and StepToEnd to finalize, so the
 * pointer a callback receives is dead once ExecuteQuery returns, and the column readers belong
 * inside callbacks. The ready-made callbacks cast their untyped context without a check: the
 * caller has to pass a pointer to exactly the type the callback writes.
 */
#include "QueryRunner.h"

#include "Connection.h"
#include "SqliteLibrary.h"

#include <windows.h>

#include <cmath>
#include <limits>

namespace {

// Both modes of the core may write into one file, each through its own
// connection; a write lock held by the other process is waited for this long.
constexpr int kBusyWaitMs = 10;
// 500 waits of 10 ms make a bound of about 5 seconds. Prepare and StepToEnd count separately, so
// one statement can wait for about twice that.
constexpr int kBusyRetries = 500;

constexpr int kMisuse = SQLITE_MISUSE;

// Writes result only on failure, when it returns null; on success the caller owns the statement
// and has to finalize it.
sqlite3_stmt* Prepare(sqlite3* db, const wchar_t* statement, int& result)
{
    // SQLite wants the length in bytes: "commit;" has 7 characters and gives 14 with the 2-byte
    // wchar_t of Windows.
    const int bytes = static_cast<int>(std::char_traits<wchar_t>::length(statement) * sizeof(wchar_t));
    for (int attempt = 0;; ++attempt) {
        sqlite3_stmt* prepared = nullptr;
        const int code = g_sqlite.prepare16(db, statement, bytes, &prepared, nullptr);
        if (code == SQLITE_OK && prepared)
            return prepared;
        // Reading the schema can meet another connection's exclusive lock.
        if (code == SQLITE_BUSY && attempt < kBusyRetries) {
            Sleep(kBusyWaitMs);
            continue;
        }
        // Failures other than busy become 21: a syntax error, but also an empty statement, for
        // which SQLite answers SQLITE_OK without a prepared statement.
        result = code == SQLITE_BUSY ? SQLITE_BUSY : kMisuse;
        return nullptr;
    }
}

void Bind(sqlite3_stmt* prepared, const QueryParams& params)
{
    // SQLite numbers parameters from 1, so params[0] goes to the first "?".
    int index = 1;
    for (const QueryParam& param : params) {
        switch (param.kind()) {
        case QueryParam::Kind::Text:
            g_sqlite.bind_text16(prepared, index, param.text().c_str(),
                                 static_cast<int>(param.text().size() * sizeof(wchar_t)), SQLITE_TRANSIENT);
            break;
        case QueryParam::Kind::Integer:
            g_sqlite.bind_int64(prepared, index, param.integer());
            break;
        case QueryParam::Kind::Real:
            g_sqlite.bind_double(prepared, index, param.real());
            break;
        }
        ++index;
    }
}

int StepToEnd(void* context, RowCallback callback, sqlite3_stmt* prepared)
{
    int busyRetries = 0;
    for (;;) {
        const int code = g_sqlite.step(prepared);
        switch (code) {
        case SQLITE_ROW:
            if (callback)
                callback(context, prepared);
            break;
        case SQLITE_DONE:
            return SQLITE_OK;
        case SQLITE_BUSY:
            // The count runs over the whole statement and is not cleared by a row; the 501st busy
            // answer ends the wait.
            if (++busyRetries > kBusyRetries) {
                g_sqlite.reset(prepared);
                return SQLITE_BUSY;
            }
            Sleep(kBusyWaitMs);
            break;
        case SQLITE_ERROR:
            // The legacy interface reports only the generic error from a step;
            // the reset gives the specific one (19 for a constraint).
            return g_sqlite.reset(prepared);
        default:
            return code;
        }
    }
}

}  // namespace

QueryParam QueryParam::NoMatch()
{
    return QueryParam(std::numeric_limits<double>::quiet_NaN());
}

std::wstring PlaceholderList(size_t count)
{
    std::wstring list;
    // A count of 0 gives an empty text, and SQLite accepts the resulting "in ()" as an empty list.
    for (size_t i = 0; i < count; ++i)
        list += i == 0 ? L"?" : L", ?";
    return list;
}

int ExecuteQuery(void* context, RowCallback callback, const wchar_t* statement, const QueryParams& params)
{
    sqlite3* db = Connection();
    // Checked before the first call, since an entry point that was not found is a null pointer.
    if (!db || !g_sqlite.CanRunStatements())
        return kMisuse;
    int result = SQLITE_OK;
    sqlite3_stmt* prepared = Prepare(db, statement, result);
    if (!prepared)
        return result;
    Bind(prepared, params);
    result = StepToEnd(context, callback, prepared);
    // Runs after a failed step too; the caller gets the code from StepToEnd, not the one from
    // finalize.
    g_sqlite.finalize(prepared);
    return result;
}

int64_t ColumnInt64(sqlite3_stmt* statement, int column)
{
    return g_sqlite.column_int64(statement, column);
}

int ColumnInt(sqlite3_stmt* statement, int column)
{
    return g_sqlite.column_int(statement, column);
}

double ColumnDouble(sqlite3_stmt* statement, int column)
{
    return g_sqlite.column_double(statement, column);
}

std::wstring ColumnText(sqlite3_stmt* statement, int column)
{
    // The buffer belongs to SQLite and lasts only until the next step or finalize, so it is copied
    // at once. A NULL column gives a null pointer.
    const auto* text = static_cast<const wchar_t*>(g_sqlite.column_text16(statement, column));
    return text ? std::wstring(text) : std::wstring();
}

// Each row overwrites the value, so the last row wins, and a query without rows leaves what the
// caller put there beforehand.
void ReadInt64Column(void* context, sqlite3_stmt* statement)
{
    *static_cast<int64_t*>(context) = ColumnInt64(statement, 0);
}

void ReadDoubleColumn(void* context, sqlite3_stmt* statement)
{
    *static_cast<double*>(context) = ColumnDouble(statement, 0);
}

void ReadTextColumn(void* context, sqlite3_stmt* statement)
{
    *static_cast<std::wstring*>(context) = ColumnText(statement, 0);
}

void ReadBoolColumn(void* context, sqlite3_stmt* statement)
{
    *static_cast<unsigned char*>(context) = ColumnInt(statement, 0) != 0 ? 1 : 0;
}

void AppendTextColumn(void* context, sqlite3_stmt* statement)
{
    static_cast<std::vector<std::wstring>*>(context)->push_back(ColumnText(statement, 0));
}

void AppendInt64Column(void* context, sqlite3_stmt* statement)
{
    static_cast<std::vector<int64_t>*>(context)->push_back(ColumnInt64(statement, 0));
}
