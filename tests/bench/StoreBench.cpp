// Store benchmarks, run by hand:
//   scripts/wine-run.sh build/wineprefix build/bin/StoreBench.exe [rows]
// Each load is timed through the store's code and against the fastest direct
// use of the SQLite API on the same data, in the same run. The large
// histories of the layout reads are built on the first run into the folder
// "histories" beside the program and reused.
#include "BenchSupport.h"
#include "Connection.h"
#include "QueryRunner.h"
#include "Schema.h"
#include "StoreLoads.h"
#include "TestFiles.h"

#include <sqlite3.h>

#include <cstdlib>
#include <vector>

namespace {

// Both ways of inserting use this same text, so they differ only in how the statement is run. The
// order of the question marks fixes the order of the parameters in both.
const wchar_t* const kInsertMessage =
    L"insert into messages(body, chat_id, timestamp, sender_id, skype_id, skype_timestamp, type) "
    L"values(?, ?, julianday('now'), ?, ?, ?, ?);";

struct MessageRow {
    std::wstring body;
    int64_t chatId;
    int64_t senderId;
    int64_t skypeId;
    double time;
};

std::vector<MessageRow> MakeRows(int count)
{
    std::vector<MessageRow> rows;
    rows.reserve(count);
    // Row 1234 goes to chat 235 and sender 35, with the Skype id 101234 and the time 40001.234.
    for (int i = 0; i < count; ++i)
        rows.push_back({L"Message number " + std::to_wstring(i) + L" of the benchmark, with some text.",
                        i % 1000 + 1, i % 50 + 1, 100000 + i, 40000.0 + i / 1000.0});
    return rows;
}

void CreateSchema()
{
    // Works on the connection opened last by OpenConnection, so one must be open. The tables have
    // to exist before UpgradeDatabase runs.
    for (const wchar_t* statement : kCreateTableStatements)
        ExecuteQuery(nullptr, nullptr, statement);
    UpgradeDatabase();
}

double InsertThroughRunner(const std::wstring& path, const std::vector<MessageRow>& rows)
{
    OpenConnection(path, ProgramFolder());
    CreateSchema();
    Stopwatch watch;
    // One transaction around all rows keeps the cost of a commit per row out of the comparison.
    // The commit itself is timed.
    ExecuteQuery(nullptr, nullptr, L"begin;");
    for (const MessageRow& row : rows)
        ExecuteQuery(nullptr, nullptr, kInsertMessage,
                     {QueryParam(row.body), QueryParam(row.chatId), QueryParam(row.senderId), QueryParam(row.skypeId),
                      QueryParam(row.time), QueryParam(int64_t(2))});
    ExecuteQuery(nullptr, nullptr, L"commit;");
    const double seconds = watch.Seconds();
    CloseConnection();
    return seconds;
}

double InsertDirectly(const std::wstring& path, const std::vector<MessageRow>& rows)
{
    // The store's own code builds the schema, so both files start out the same. The connection is
    // closed again so that the raw one has the file to itself.
    OpenConnection(path, ProgramFolder());
    CreateSchema();
    CloseConnection();

    sqlite3* db = nullptr;
    sqlite3_open16(path.c_str(), &db);
    Stopwatch watch;
    sqlite3_exec(db, "begin;", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    // Preparing happens once but inside the timed part, as does finalizing.
    sqlite3_prepare16_v2(db, kInsertMessage, -1, &statement, nullptr);
    for (const MessageRow& row : rows) {
        // The length is given in bytes, two for each wchar_t on Windows, where the text is UTF-16
        // as this call expects.
        sqlite3_bind_text16(statement, 1, row.body.c_str(), int(row.body.size() * sizeof(wchar_t)), SQLITE_TRANSIENT);
        sqlite3_bind_int64(statement, 2, row.chatId);
        sqlite3_bind_int64(statement, 3, row.senderId);
        sqlite3_bind_int64(statement, 4, row.skypeId);
        sqlite3_bind_double(statement, 5, row.time);
        sqlite3_bind_int64(statement, 6, 2);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr);
    const double seconds = watch.Seconds();
    sqlite3_close(db);
    return seconds;
}

void BenchmarkRunnerInserts(int count)
{
    // Made once and before either clock starts, so both ways write the same rows.
    const std::vector<MessageRow> rows = MakeRows(count);
    TempFolder folder;
    const double direct = InsertDirectly(folder.file(L"direct.db"), rows);
    const double runner = InsertThroughRunner(folder.file(L"runner.db"), rows);
    std::printf("Inserting %d message rows in one transaction:\n", count);
    PrintComparison("ExecuteQuery, one statement per row", runner, "one prepared statement", direct);
}

}  // namespace

int main(int argc, char** argv)
{
    // The argument sizes only the runner's inserts; the other benchmarks take none. Text that is
    // not a number gives 0 rows.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    BenchmarkRunnerInserts(rows);
    BenchmarkImportWriting();
    BenchmarkHistoryReading();
    BenchmarkLayoutReading();
    return 0;
}
