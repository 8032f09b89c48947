// The one way the store runs SQL: prepare, bind every value, step, finalize.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

// One bound value of a statement. Texts are borrowed for the call; SQLite
// copies them while binding.
class QueryParam {
public:
    enum class Kind { Text, Integer, Real };

    QueryParam(const std::wstring& text) : mKind(Kind::Text), mText(&text) {}
    QueryParam(int64_t value) : mKind(Kind::Integer), mInteger(value) {}
    QueryParam(double value) : mKind(Kind::Real), mReal(value) {}

    // A value equal to no stored value: SQLite binds a NaN as NULL, and NULL
    // compares equal to nothing.
    static QueryParam NoMatch();

    Kind kind() const { return mKind; }
    const std::wstring& text() const { return *mText; }
    int64_t integer() const { return mInteger; }
    double real() const { return mReal; }

private:
    Kind mKind;
    const std::wstring* mText = nullptr;
    int64_t mInteger = 0;
    double mReal = 0.0;
};

using QueryParams = std::vector<QueryParam>;

// "?, ?, ?" with count placeholders, for an "in (...)" list of bound values.
std::wstring PlaceholderList(size_t count);

// Called once per result row, in SQLite's order, with the caller's context.
using RowCallback = void (*)(void* context, sqlite3_stmt* statement);

// Runs one statement on the open connection. Returns 0 when it ran to its end,
// 21 when it could not be prepared (no connection, bad SQL), 5 when the
// database stayed busy past the retry bound, otherwise SQLite's specific code
// (19 for a constraint).
int ExecuteQuery(void* context, RowCallback callback, const wchar_t* statement,
                 const QueryParams& params = {});

// Column readers: a NULL column, or one the statement does not have, reads as
// 0, 0.0 or the empty text.
int64_t ColumnInt64(sqlite3_stmt* statement, int column);
int ColumnInt(sqlite3_stmt* statement, int column);
double ColumnDouble(sqlite3_stmt* statement, int column);
std::wstring ColumnText(sqlite3_stmt* statement, int column);

// Generic row callbacks over column 0.
void ReadInt64Column(void* context, sqlite3_stmt* statement);      // int64_t
void ReadDoubleColumn(void* context, sqlite3_stmt* statement);     // double
void ReadTextColumn(void* context, sqlite3_stmt* statement);       // std::wstring
void ReadBoolColumn(void* context, sqlite3_stmt* statement);       // unsigned char
void AppendTextColumn(void* context, sqlite3_stmt* statement);     // std::vector<std::wstring>
void AppendInt64Column(void* context, sqlite3_stmt* statement);    // std::vector<int64_t>
