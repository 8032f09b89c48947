// A statement of the raw SQLite API, prepared once and reused, for the
// benchmarks' direct use of SQLite beside the store.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

class Prepared {
public:
    Prepared(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &mStatement, nullptr); }
    ~Prepared() { sqlite3_finalize(mStatement); }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

    Prepared& Text(int index, const std::wstring& text)
    {
        sqlite3_bind_text16(mStatement, index, text.c_str(), int(text.size() * sizeof(wchar_t)), SQLITE_TRANSIENT);
        return *this;
    }
    Prepared& Int(int index, int64_t value)
    {
        sqlite3_bind_int64(mStatement, index, value);
        return *this;
    }
    Prepared& Real(int index, double value)
    {
        sqlite3_bind_double(mStatement, index, value);
        return *this;
    }
    // Steps to the end; the result code, and column 0 of the last row in value.
    int Run(int64_t* value = nullptr, std::wstring* text = nullptr)
    {
        int code;
        while ((code = sqlite3_step(mStatement)) == SQLITE_ROW) {
            if (value)
                *value = sqlite3_column_int64(mStatement, 0);
            if (text) {
                const void* column = sqlite3_column_text16(mStatement, 0);
                *text = column ? static_cast<const wchar_t*>(column) : L"";
            }
        }
        const int result = sqlite3_reset(mStatement);
        sqlite3_clear_bindings(mStatement);
        return code == SQLITE_DONE ? SQLITE_OK : result;
    }

private:
    sqlite3_stmt* mStatement = nullptr;
};
