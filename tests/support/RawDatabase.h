// Direct SQLite access for tests: builds files as older versions left them
// and reads back what the store wrote, independently of the store.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

class RawDatabase {
public:
    explicit RawDatabase(const std::wstring& path);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs statements; fails the test on an error.
    void Exec(const std::string& sql);
    // Runs statements and returns SQLite's code instead.
    int TryExec(const std::string& sql);
    int64_t Int(const std::string& sql);
    double Real(const std::string& sql);
    std::wstring Text(const std::string& sql);
    bool IsNull(const std::string& sql);
    // Every row's columns as text, joined by "|".
    std::vector<std::string> Rows(const std::string& sql);

    sqlite3* handle() const { return mDb; }

private:
    sqlite3_stmt* PrepareSingle(const std::string& sql);
    sqlite3* mDb = nullptr;
};
