// Two processes recording the same messages into one file at once, as both
// modes of the core can.
#include "HistoryFixture.h"
#include "WorkerProcess.h"

namespace {

// The parent test starts this test program twice as workers that insert the same messages into one
// database file, then counts the rows. Names of the file and of two kernel objects reach the
// workers through environment variables. Each worker opens the store, releases the semaphore once
// and waits for the event; the parent sets the event after two releases, so the inserts overlap.
// Row counts are read after both workers have exited.
constexpr int kMessages = 150;
// Bounds each wait, so a worker that dies early fails the test instead of hanging it.
constexpr DWORD kWaitMs = 60000;
const wchar_t* const kDatabaseVariable = L"CONVOLOG_TEST_WORKER_DB";
const wchar_t* const kReadyVariable = L"CONVOLOG_TEST_WORKER_READY";
const wchar_t* const kStartVariable = L"CONVOLOG_TEST_WORKER_START";

// Runs in each worker process.
TEST(ConcurrentInsertWorker, DISABLED_InsertsTheSharedMessages)
{
    const std::wstring path = Variable(kDatabaseVariable);
    const std::wstring sqliteFolder = ProgramFolder();
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(0, InitDB(&path, &sqliteFolder, false));
    ScopedHandle ready(OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, Variable(kReadyVariable).c_str()));
    ScopedHandle start(OpenEventW(SYNCHRONIZE, FALSE, Variable(kStartVariable).c_str()));
    ASSERT_TRUE(ready.get() && start.get());
    // Comes after InitDB, so that a release means an open connection.
    ReleaseSemaphore(ready.get(), 1, nullptr);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(start.get(), kWaitMs));

    const ChatUserList members = {{L"alice", L"Alice"}, {L"bob", L"Bob"}};
    for (int i = 1; i <= kMessages; ++i) {
        // Depends on i alone, so both processes build identical records; message 150, for
        // instance, is bob's at 40000.15.
        const MessageRecord record = Message(L"chat", i % 2 ? L"alice" : L"bob", L"shared " + std::to_wstring(i), i,
                                             40000.0 + i / 1000.0, members);
        // The id must be positive also when the other process has stored the message first.
        EXPECT_GT(InsertMessage(&record), 0) << i;
    }
    CloseDB();
}

class ConcurrentInsertTest : public HistoryFixture {};

TEST_F(ConcurrentInsertTest, TwoProcessesStoreEachMessageOnce)
{
    CloseDB();
    const std::wstring readyName = UniqueName(L"ConvologTestWorkersReady");
    const std::wstring startName = UniqueName(L"ConvologTestWorkersStart");
    ScopedHandle ready(CreateSemaphoreW(nullptr, 0, 2, readyName.c_str()));
    // Manual reset: one SetEvent lets both workers through, even one that starts waiting late. An
    // auto-reset event would release just one.
    ScopedHandle start(CreateEventW(nullptr, TRUE, FALSE, startName.c_str()));
    // Must precede the start of the workers, since a process gets its environment when it is
    // created.
    SetEnvironmentVariableW(kDatabaseVariable, mDbPath.c_str());
    SetEnvironmentVariableW(kReadyVariable, readyName.c_str());
    SetEnvironmentVariableW(kStartVariable, startName.c_str());
    const wchar_t* const worker = L"ConcurrentInsertWorker.DISABLED_InsertsTheSharedMessages";
    WorkerProcess first(worker);
    WorkerProcess second(worker);
    ASSERT_TRUE(first.started() && second.started());

    // Both workers have their connection open before either writes.
    for (int worker = 0; worker < 2; ++worker)
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready.get(), kWaitMs));
    SetEvent(start.get());
    const HANDLE workers[] = {first.get(), second.get()};
    ASSERT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(2, workers, TRUE, kWaitMs));
    for (HANDLE worker : workers) {
        // Starts at 1 so that a failed query of the exit code counts as a failure.
        DWORD exitCode = 1;
        GetExitCodeProcess(worker, &exitCode);
        EXPECT_EQ(0u, exitCode);
    }

    // 300 inserts must leave 150 rows, and the shared chat, users and memberships must not be
    // doubled either.
    EXPECT_EQ(kMessages, raw().Int("select count(*) from messages;"));
    EXPECT_EQ(kMessages, raw().Int("select count(distinct skype_id) from messages;"));
    EXPECT_EQ(1, raw().Int("select count(*) from chats;"));
    EXPECT_EQ(2, raw().Int("select count(*) from chatusers;"));
    EXPECT_EQ(2, raw().Int("select count(*) from users;"));
}

}  // namespace
