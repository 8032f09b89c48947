// The store reads the file through SQLite's memory map while other
// connections and processes write it, lock it, grow it, or die while writing;
// each reader still sees every commit whole and the file stays sound.
#include "HistoryFixture.h"
#include "MappedFiles.h"
#include "WorkerProcess.h"

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr DWORD kWaitMs = 60000;
constexpr int kBatch = 10;  // messages per transaction of the writers
const wchar_t* const kDatabaseVariable = L"CONVOLOG_TEST_SHARED_DB";
const wchar_t* const kProgressVariable = L"CONVOLOG_TEST_SHARED_PROGRESS";
const wchar_t* const kArgumentVariable = L"CONVOLOG_TEST_SHARED_ARGUMENT";
const wchar_t* const kChat = L"shared";

// Long enough that a few hundred messages grow the file by megabytes.
std::wstring Body(int number)
{
    return L"message " + std::to_wstring(number) + L" " + std::wstring(1000, L'x');
}

// Message number n: skype id n, later than n - 1.
MessageRecord Numbered(int number)
{
    return Message(kChat, number % 2 ? L"alice" : L"bob", Body(number), number, 40000.0 + number / 86400.0,
                   {{L"alice", L"Alice"}, {L"bob", L"Bob"}});
}

// The store's rows of the chat are messages 1 to n, each whole; n or -1.
int CheckedRowCount(const HistoryRows& rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].skypeId != int(i + 1) || rows[i].body != Body(int(i + 1)))
            return -1;
    return int(rows.size());
}

// The chat's rows as the store reads them.
HistoryRows StoredRows()
{
    const std::wstring name = kChat;
    const std::wstring id = std::to_wstring(GetChatIdByName(&name));
    return *GetHistoryByChatsId(&id, 0, 0);
}

// The worker's side: the store opened on the shared file, the count it
// reports through and the number its test was given.
class WorkerSide {
public:
    WorkerSide() : mProgress(Variable(kProgressVariable)) {}
    ~WorkerSide() { CloseDB(); }
    bool OpenStore()
    {
        const std::wstring path = Variable(kDatabaseVariable);
        const std::wstring folder = ProgramFolder();
        return mProgress.valid() && InitDB(&path, &folder, false) == 0;
    }
    int Argument() const { return std::stoi(Variable(kArgumentVariable)); }
    // The number after the last message a writer before it committed.
    int FirstNew() const { return CheckedRowCount(StoredRows()) + 1; }
    SharedCount& progress() { return mProgress; }

private:
    SharedCount mProgress;
};

// Records as many messages as the argument after those stored, each
// committed on its own as it comes, and reports the number committed.
TEST(SharedFileWorker, DISABLED_Records)
{
    WorkerSide side;
    ASSERT_TRUE(side.OpenStore());
    const int first = side.FirstNew();
    ASSERT_GT(first, 0);
    for (int number = first; number < first + side.Argument(); ++number) {
        const MessageRecord record = Numbered(number);
        ASSERT_GT(InsertMessage(&record), 0);
        side.progress().Set(number);
    }
}

// Imports as many messages as the argument after those stored, in
// transactions of kBatch, and reports the number committed.
TEST(SharedFileWorker, DISABLED_Imports)
{
    WorkerSide side;
    ASSERT_TRUE(side.OpenStore());
    const int first = side.FirstNew();
    ASSERT_GT(first, 0);
    for (int number = first; number < first + side.Argument(); number += kBatch) {
        BeginTransaction();
        for (int i = number; i < number + kBatch; ++i) {
            const MessageRecord record = Numbered(i);
            ASSERT_GT(InsertMessage(&record), 0);
        }
        ASSERT_EQ(0, Commit());
        side.progress().Set(number + kBatch - 1);
    }
}

// Twice: takes the write lock, writes megabytes that never commit (more than
// its cache holds, so they reach the file), holds them for seconds and rolls
// back. Progress 1 and 3 while it holds the lock, 2 and 4 after; between the
// two, it waits for the count named by its argument to reach 1.
TEST(SharedFileWorker, DISABLED_HoldsTheWriteLock)
{
    RawDatabase raw(Variable(kDatabaseVariable));
    SharedCount progress(Variable(kProgressVariable));
    SharedCount go(Variable(kArgumentVariable));
    ASSERT_TRUE(progress.valid() && go.valid());
    for (int hold = 0; hold < 2; ++hold) {
        ASSERT_TRUE(go.WaitFor(hold, kWaitMs));
        raw.Exec("begin exclusive;");
        raw.Exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 4000)"
                 " insert into messages(body, chat_id, skype_id, skype_timestamp, type)"
                 " select 'never committed ' || i || replace(hex(zeroblob(500)), '0', 'y'), 1, -i, 50000, 2 from n;");
        progress.Set(2 * hold + 1);
        Sleep(2000);
        raw.Exec("rollback;");
        progress.Set(2 * hold + 2);
    }
}

class SharedFileTest : public HistoryFixture {
protected:
    // Starts a worker on this test's file, with a fresh progress count.
    std::unique_ptr<WorkerProcess> Start(const wchar_t* worker, const std::wstring& argument)
    {
        const std::wstring progressName = UniqueName(L"ConvologTestSharedProgress");
        mProgress = std::make_unique<SharedCount>(progressName);
        SetEnvironmentVariableW(kDatabaseVariable, mDbPath.c_str());
        SetEnvironmentVariableW(kProgressVariable, progressName.c_str());
        SetEnvironmentVariableW(kArgumentVariable, argument.c_str());
        return std::make_unique<WorkerProcess>(std::wstring(L"SharedFileWorker.DISABLED_") + worker);
    }
    HistoryRows ChatRows() { return StoredRows(); }
    void StoreMessages(int first, int last)
    {
        BeginTransaction();
        for (int number = first; number <= last; ++number) {
            const MessageRecord record = Numbered(number);
            ASSERT_GT(InsertMessage(&record), 0);
        }
        Commit();
    }
    std::string Integrity() { return raw().Rows("pragma integrity_check;").at(0); }
    SharedCount& progress() { return *mProgress; }

    std::unique_ptr<SharedCount> mProgress;
};

}  // namespace

TEST_F(SharedFileTest, ReadsGoThroughTheMapWhileTheJournalAndFormatStay)
{
    {
        RawDatabase other(mDbPath);
        EXPECT_EQ(0, other.Int("pragma mmap_size;")) << "our sqlite3.dll maps only for a connection that asks";
        EXPECT_EQ("delete", other.Rows("pragma journal_mode;").at(0));
    }
    StoreMessages(1, 200);
    ASSERT_EQ(200, CheckedRowCount(ChatRows()));
    EXPECT_TRUE(ProcessMapsFile(mDbPath)) << "the store's connection reads through a map";
    CloseDB();
    EXPECT_FALSE(ProcessMapsFile(mDbPath)) << "closing lets go of the map, so the file can be moved";
    const std::string header = ReadWholeFile(mDbPath).substr(0, 20);
    EXPECT_EQ(1, header[18]) << "written for the rollback journal";
    EXPECT_EQ(1, header[19]);
    EXPECT_FALSE(FileExists(mDbPath + L"-wal"));
}

TEST_F(SharedFileTest, ReaderSeesEveryCommitOfAnotherProcessWhole)
{
    constexpr int kTotal = 1500;
    const auto writer = Start(L"Imports", std::to_wstring(kTotal));
    ASSERT_TRUE(writer->started());
    ASSERT_TRUE(progress().WaitFor(kBatch, kWaitMs));
    int readsWhileWriting = 0;
    while (writer->Running()) {
        const int committed = progress().Get();
        const int seen = CheckedRowCount(ChatRows());
        ASSERT_NE(-1, seen) << "a row read torn or out of place";
        ASSERT_GE(seen, committed) << "a transaction the writer had committed is missing";
        ASSERT_EQ(0, seen % kBatch) << "part of a transaction";
        readsWhileWriting += seen < kTotal;
    }
    EXPECT_TRUE(writer->Passes(kWaitMs));
    EXPECT_EQ(kTotal, CheckedRowCount(ChatRows()));
    EXPECT_GE(readsWhileWriting, 5) << "the reads ran while the file grew";
    EXPECT_EQ("ok", Integrity());
}

TEST_F(SharedFileTest, ForeignWriteLockHeldForSecondsIsWaitedFor)
{
    StoreMessages(1, 200);
    ASSERT_EQ(200, CheckedRowCount(ChatRows()));
    const std::wstring goName = UniqueName(L"ConvologTestSharedGo");
    SharedCount go(goName);
    const auto holder = Start(L"HoldsTheWriteLock", goName);
    ASSERT_TRUE(holder->started());

    ASSERT_TRUE(progress().WaitFor(1, kWaitMs));
    EXPECT_EQ(200, CheckedRowCount(ChatRows())) << "none of the rows that never committed";
    EXPECT_EQ(2, progress().Get()) << "the read waited for the lock";
    go.Set(1);
    ASSERT_TRUE(progress().WaitFor(3, kWaitMs));
    StoreMessages(201, 201);
    EXPECT_EQ(4, progress().Get()) << "the write waited for the lock";

    EXPECT_TRUE(holder->Passes(kWaitMs));
    EXPECT_EQ(201, CheckedRowCount(ChatRows()));
    EXPECT_EQ("ok", Integrity());
    EXPECT_EQ(0, raw().Int("select count(*) from messages where skype_id < 0;"));
}

// The store's connection and one mapping only 64 KiB each read what the
// other wrote, while the file grows from a few pages to megabytes.
TEST_F(SharedFileTest, FileGrowingPastTheMappedSizeIsReadWhole)
{
    StoreMessages(1, 1);
    RawDatabase smallMap(mDbPath);
    smallMap.Exec("pragma mmap_size = 65536;");
    ASSERT_EQ(65536, smallMap.Int("pragma mmap_size;"));
    const auto smallMapRows = [&smallMap] {
        const std::vector<std::string> rows = smallMap.Rows("select skype_id, body from messages order by id;");
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] != std::to_string(i + 1) + "|" + Narrow(Body(int(i + 1))))
                return -1;
        return int(rows.size());
    };
    RawDatabase writer(mDbPath);
    int stored = 1;
    for (int round = 0; round < 6; ++round) {
        StoreMessages(stored + 1, stored + 200);
        stored += 200;
        ASSERT_EQ(stored, smallMapRows());
        writer.Exec("with recursive n(i) as (select " + std::to_string(stored + 1) + " union all select i + 1 from n"
                    " where i < " + std::to_string(stored + 200) + ")"
                    " insert into messages(body, chat_id, sender_id, skype_id, skype_timestamp, type)"
                    " select 'message ' || i || ' ' || replace(hex(zeroblob(500)), '0', 'x'), 1, 1, i,"
                    " 40000 + i / 86400.0, 2 from n;");
        stored += 200;
        ASSERT_EQ(stored, CheckedRowCount(ChatRows()));
    }
    EXPECT_GT(writer.Int("pragma page_count;") * writer.Int("pragma page_size;"), 4 << 20);
}

namespace {

struct KilledWriter {
    const wchar_t* worker;
    int transaction;  // messages each commit adds
};

constexpr int kKillAttempts = 10;

// The journal of a writer that died inside a commit, when it holds what
// rollback needs: SQLite writes the journal header's magic number only once
// the original pages are safe, just before it writes into the database file.
// It is opened without sharing its deletion: a delete let through while this
// handle is open would leave an ended commit's journal behind, hot, for the
// next connection to roll a committed transaction back. A delete that meets
// the handle fails instead, and SQLite tries it again.
bool HotJournal(const std::wstring& dbPath)
{
    const std::wstring path = dbPath + L"-journal";
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes) ||
        (attributes.nFileSizeHigh == 0 && attributes.nFileSizeLow < 8))
        return false;
    const ScopedHandle journal(
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    static const unsigned char kMagic[8] = { 0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7 };
    unsigned char header[8] = {};
    DWORD read = 0;
    return journal && ReadFile(journal.get(), header, sizeof header, &read, nullptr) && read == sizeof header &&
           memcmp(header, kMagic, sizeof header) == 0;
}

// Reads the chat through the store on a thread of its own until a read that
// began after the kill has ended, and tells whether each read saw whole
// commits and whether one was under way when the kill came. The test's
// thread leaves the store alone meanwhile.
class ReaderAcrossTheKill {
public:
    explicit ReaderAcrossTheKill(int transaction) : mThread([this, transaction] { Run(transaction); }) {}
    ~ReaderAcrossTheKill() { Finish(); }

    // Tells the reader the writer is gone and waits for it to end.
    void Finish()
    {
        mKilled = true;
        if (mThread.joinable())
            mThread.join();
    }
    int torn() const { return mTorn; }
    bool readAcrossTheKill() const { return mReadAcrossTheKill; }

private:
    void Run(int transaction)
    {
        for (bool beganAfterTheKill = false; !beganAfterTheKill;) {
            beganAfterTheKill = mKilled;
            const int seen = CheckedRowCount(StoredRows());
            mTorn += seen == -1 || seen % transaction != 0;
            mReadAcrossTheKill = mReadAcrossTheKill || (!beganAfterTheKill && mKilled);
        }
    }

    std::atomic<bool> mKilled{ false };
    int mTorn = 0;
    bool mReadAcrossTheKill = false;
    std::thread mThread;
};

class KilledWriterTest : public SharedFileTest, public ::testing::WithParamInterface<KilledWriter> {
protected:
    // Polls for the writer's hot journal for up to milliseconds.
    bool WaitForHotJournal(DWORD milliseconds)
    {
        for (const DWORD start = GetTickCount(); GetTickCount() - start < milliseconds;)
            if (HotJournal(mDbPath))
                return true;
        return false;
    }
};

}  // namespace

// Writers are killed inside a commit, after it began to change the database
// file, until one such kill also met a read under way; the file then holds
// exactly the commits made, and so does every read.
TEST_P(KilledWriterTest, RollsBackTheCommitItDiedInWhileAReaderSeesOnlyWholeCommits)
{
    const KilledWriter killed = GetParam();
    bool hotJournalAtKill = false;
    bool readAcrossTheKill = false;
    int stored = 0;
    for (int attempt = 0; attempt < kKillAttempts && !(hotJournalAtKill && readAcrossTheKill); ++attempt) {
        const auto writer = Start(killed.worker, L"100000");
        ASSERT_TRUE(writer->started());
        ASSERT_TRUE(progress().WaitFor(stored + 20 * killed.transaction, kWaitMs));
        ReaderAcrossTheKill reader(killed.transaction);
        WaitForHotJournal(kWaitMs / 4);
        ASSERT_TRUE(writer->Kill());
        hotJournalAtKill = HotJournal(mDbPath);
        const int committed = progress().Get();
        reader.Finish();
        ASSERT_EQ(0, reader.torn()) << "a read saw part of a commit, or rows torn";
        readAcrossTheKill = reader.readAcrossTheKill();

        stored = CheckedRowCount(ChatRows());
        ASSERT_GE(stored, committed);
        ASSERT_LE(stored, committed + killed.transaction) << "at most the commit the writer could not report";
        ASSERT_EQ(0, stored % killed.transaction) << "no part of a transaction";
        if (hotJournalAtKill) {
            EXPECT_FALSE(FileExists(mDbPath + L"-journal")) << "the reader rolled the journal back";
        }
    }
    EXPECT_TRUE(hotJournalAtKill) << "no kill met a commit half-way, so none needed a rollback";
    EXPECT_TRUE(readAcrossTheKill) << "no read was under way at such a kill";
    EXPECT_EQ("ok", Integrity());
    StoreMessages(stored + 1, stored + 1);
    EXPECT_EQ(stored + 1, CheckedRowCount(ChatRows()));
}

INSTANTIATE_TEST_SUITE_P(RecordingAndImport, KilledWriterTest,
                         ::testing::Values(KilledWriter{L"Records", 1}, KilledWriter{L"Imports", kBatch}));
