// GetHistoryByChatsId over one long chat, against a direct SELECT of the same
// rows into the same row records.
#define CONVOLOG_STORE_DECLARE_EXPORTS
#include "ConvologStore.h"

#include "BenchSupport.h"
#include "DirectHistoryReader.h"
#include "StoreLoads.h"
#include "TestFiles.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

constexpr int kMessages = 100000;
constexpr int kRuns = 3;

// One chat of kMessages messages from two senders, beside a second chat, with
// times that are not in id order so the reader has to sort.
void BuildLongChat(const std::wstring& path)
{
    const std::wstring folder = ProgramFolder();
    // The store makes the schema and is closed at once, before a separate connection fills the
    // tables.
    CreateDB(&path, &folder);
    CloseDB();
    sqlite3* db = nullptr;
    sqlite3_open16(path.c_str(), &db);
    // No ids are given: the chatusers rows and the messages below count on 1 and 2 in insert
    // order. The transaction stays open until the commit, so inserts do not commit one by one.
    sqlite3_exec(db,
                 "begin;"
                 "insert into users(name, displayname) values('alice', 'Alice'), ('bob', 'Bob');"
                 "insert into chats(owner, name, creationtime) values('alice', 'long', 40000), ('bob', 'other', 40000);"
                 "insert into chatusers values(1, 1), (2, 1), (2, 2);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into messages(body, chat_id, timestamp, sender_id, skype_id, skype_timestamp, type) "
                       "values(?, ?, 2455000.5, ?, ?, ?, 2);",
                       -1, &insert, nullptr);
    // The first 100000 rows go to chat 1 and the other 10000 to chat 2, which a read of chat 1
    // must leave out.
    for (int i = 0; i < kMessages + kMessages / 10; ++i) {
        const std::wstring body = L"Message " + std::to_wstring(i) + L" of a long conversation, as people write them.";
        // The length is in bytes. SQLITE_TRANSIENT makes SQLite copy the text, as body ends with
        // this round.
        sqlite3_bind_text16(insert, 1, body.c_str(), int(body.size() * sizeof(wchar_t)), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, i < kMessages ? 1 : 2);
        sqlite3_bind_int64(insert, 3, i % 2 + 1);
        sqlite3_bind_int64(insert, 4, i);
        // 7919 shares no factor with 100000, so times within the long chat never repeat: i = 1
        // gives 40015.838, i = 13 gives 40005.894. The largest product, 109999 * 7919, still fits
        // an int.
        sqlite3_bind_double(insert, 5, 40000.0 + ((i * 7919) % kMessages) / 500.0);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

double ReadThroughStore(const std::wstring& path, size_t& rows)
{
    const std::wstring folder = ProgramFolder();
    InitDB(&path, &folder, false);
    const std::wstring chatId = L"1";
    Stopwatch watch;
    // Only this call is timed, not opening or closing the store.
    rows = GetHistoryByChatsId(&chatId, 0, 0)->size();
    const double seconds = watch.Seconds();
    CloseDB();
    return seconds;
}

double ReadDirectly(const std::wstring& path, size_t& rows)
{
    sqlite3* db = nullptr;
    sqlite3_open16(path.c_str(), &db);
    double seconds;
    {
        // Creating the reader counts, opening the connection does not. The watch is read before
        // the rows are freed, and the block ends the reader before its connection closes.
        Stopwatch watch;
        DirectHistoryReader reader(db);
        const HistoryRows history = reader.Read(1);
        seconds = watch.Seconds();
        rows = history.size();
    }
    sqlite3_close(db);
    return seconds;
}

template <typename Read>
double Fastest(Read read, const std::wstring& path, size_t& rows)
{
    // Larger than any expected timing, so the first run replaces it. rows keeps the count of the
    // last run.
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run)
        best = std::min(best, read(path, rows));
    return best;
}

}  // namespace

void BenchmarkHistoryReading()
{
    TempFolder folder;
    const std::wstring path = folder.file(L"history.db");
    BuildLongChat(path);
    size_t directRows = 0;
    size_t storeRows = 0;
    const double direct = Fastest(ReadDirectly, path, directRows);
    const double store = Fastest(ReadThroughStore, path, storeRows);
    std::printf("History: one chat of %zu messages (store read %zu), fastest of %d runs:\n", directRows, storeRows,
                kRuns);
    PrintComparison("GetHistoryByChatsId", store, "direct SELECT into HistoryRows", direct);
}
