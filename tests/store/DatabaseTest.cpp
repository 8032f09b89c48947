// The store's connection, schema, upgrade and transactions, on real files.
#include "RawDatabase.h"
#include "StoreFixture.h"

#include "Screenshot.h"

#include <atomic>
#include <functional>
#include <thread>

namespace {

// The tables as the first version of the store created them, before any
// upgrade step added an index or a column.
const char* const kVersion0Schema =
    "create table Messages(id integer primary key autoincrement, body text, chat_id integer, timestamp real,"
    " sender_id integer, skype_id integer, skype_timestamp real);"
    "create table Users(id integer primary key autoincrement, displayname varchar(100), name varchar(100) unique);"
    "create table Chats(id integer primary key autoincrement, owner text, name text unique);"
    "create table ChatUsers(user_id integer, chat_id integer, primary key(user_id, chat_id));";

// What each upgrade step did to a file, so a test can leave a file at any
// older version.
const char* const kStepsUpTo[10] = {
    "create table info(id integer primary key autoincrement, dbversion integer);",
    "insert into info(dbversion) values(0);",
    "create index chat_id_index on messages (chat_id);",
    "create index skype_timestamp_index on messages (skype_timestamp);",
    "alter table chats add column creationtime real;",
    "update chats set creationtime = 777;",  // a value the recomputation would not give
    "alter table users add column lastmessagetime real;",
    "update users set lastmessagetime = 888;",
    "alter table messages add column type integer;",
    "update messages set type = 8;",
};

// Two chats: chat 1 (alice, bob) with messages at 40000.5 and 40001.25; chat 2
// (alice) without messages.
void AddSampleHistory(RawDatabase& raw)
{
    // The message stored first has the later time (40001.25), so a step that took the lowest id
    // for the earliest message would be caught. Carol is in no chat.
    raw.Exec("insert into users(displayname, name) values('Alice', 'alice'), ('Bob', 'bob'), ('Carol', 'carol');"
             "insert into chats(owner, name) values('alice', '#alice/$bob;1234567890abcdef20110701'),"
             " ('alice', 'lonely');"
             "insert into chatusers values(1, 1), (2, 1), (1, 2);"
             "insert into messages(body, chat_id, timestamp, sender_id, skype_id, skype_timestamp) values"
             " ('first', 1, 2455000.5, 1, 11, 40001.25), ('second', 1, 2455000.6, 2, 12, 40000.5);");
}

// Runs the first steps, 0 to version - 1, over the sample rows, which go in beforehand so that the
// updating steps have something to change. Version 6, for example, ends with creationtime 777 and
// dbversion 6. Step 0 only creates the info table, so there is no row to update until step 1 has
// inserted one; version 0 has no info table, and version 1 an empty one.
void BuildFileAtVersion(const std::wstring& path, int version)
{
    RawDatabase raw(path);
    raw.Exec(kVersion0Schema);
    AddSampleHistory(raw);
    for (int step = 0; step < version; ++step) {
        raw.Exec(kStepsUpTo[step]);
        if (step >= 1)
            raw.Exec("update info set dbversion = " + std::to_string(step + 1) + ";");
    }
}

// The parameter is the version at which the file starts.
class UpgradeTest : public StoreFixture, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_F(StoreFixture, NewDatabaseHasTheCurrentSchemaAndNoMessages)
{
    ASSERT_EQ(0, Create());
    EXPECT_EQ(1, IsBaseEmpty());
    // The store is closed first, so the raw connection reads what really reached the file.
    CloseDB();

    RawDatabase raw(mDbPath);
    EXPECT_EQ(10, raw.Int("select max(dbversion) from info;"));
    // The version is kept by updating a single row, not by adding one for each step.
    EXPECT_EQ(1, raw.Int("select count(*) from info;"));
    EXPECT_EQ("UTF-16le", raw.Rows("pragma encoding;").at(0));
    // SQLite keeps the text of the CREATE statement and appends added columns to it, so the tail
    // with creationtime shows that a new file also goes through the upgrade steps.
    EXPECT_EQ(L"CREATE TABLE Chats(\t\tid integer primary key autoincrement,\t\towner text,\t\tname text unique\t\t"
              L", creationtime real)",
              raw.Text("select sql from sqlite_master where name = 'Chats';"));
    EXPECT_EQ(L"CREATE TABLE ChatUsers(\t\tuser_id integer,\t\tchat_id integer,\t\tprimary key(user_id, chat_id)\t\t)",
              raw.Text("select sql from sqlite_master where name = 'ChatUsers';"));
    // Indexes that SQLite makes itself for unique columns and primary keys have no sql text; the
    // condition leaves them out.
    EXPECT_EQ((std::vector<std::string>{"chat_id_index", "skype_timestamp_index"}),
              raw.Rows("select name from sqlite_master where type = 'index' and sql is not null order by name;"));
    // Counts cannot be negative, so a sum of 0 means that all four tables are empty.
    EXPECT_EQ(0, raw.Int("select count(*) from messages;") + raw.Int("select count(*) from users;") +
                     raw.Int("select count(*) from chats;") + raw.Int("select count(*) from chatusers;"));
    EXPECT_EQ(1, raw.Int("select count(*) from pragma_table_info('messages') where name = 'type';"));
    EXPECT_EQ(1, raw.Int("select count(*) from pragma_table_info('users') where name = 'lastmessagetime';"));
}

TEST_F(StoreFixture, CreateOnAnExistingDatabaseFailsWithoutHarm)
{
    ASSERT_EQ(0, Create());
    CloseDB();
    EXPECT_NE(0, Create());
    CloseDB();
    RawDatabase raw(mDbPath);
    // A second row would mean that the schema steps had run again on the existing file.
    EXPECT_EQ(1, raw.Int("select count(*) from info;"));
}

TEST_P(UpgradeTest, BringsAnOlderFileToTheCurrentVersion)
{
    const int version = GetParam();
    BuildFileAtVersion(mDbPath, version);
    ASSERT_EQ(0, Open());
    CloseDB();

    RawDatabase raw(mDbPath);
    EXPECT_EQ(10, raw.Int("select max(dbversion) from info;"));
    EXPECT_EQ(2, raw.Int("select count(*) from messages;"));
    EXPECT_EQ(2, raw.Int("select count(*) from sqlite_master where type = 'index' and sql is not null;"));
    // Step 5: the earliest message of each chat; a chat without messages stays NULL.
    if (version <= 5) {
        EXPECT_DOUBLE_EQ(40000.5, raw.Real("select creationtime from chats where id = 1;"));
        EXPECT_TRUE(raw.IsNull("select creationtime from chats where id = 2;"));
    } else {
        // From version 6 on, the marker 777 is already in the file and must survive: a finished
        // step is not repeated.
        EXPECT_DOUBLE_EQ(777, raw.Real("select creationtime from chats where id = 1;"));
    }
    // Step 7: the latest message of any chat the user is in; carol is in none.
    if (version <= 7) {
        // Bob's own message is at 40000.5, but he gets 40001.25 from alice's message in the same
        // chat.
        EXPECT_DOUBLE_EQ(40001.25, raw.Real("select lastmessagetime from users where name = 'alice';"));
        EXPECT_DOUBLE_EQ(40001.25, raw.Real("select lastmessagetime from users where name = 'bob';"));
        EXPECT_TRUE(raw.IsNull("select lastmessagetime from users where name = 'carol';"));
    } else {
        EXPECT_DOUBLE_EQ(888, raw.Real("select lastmessagetime from users where name = 'alice';"));
    }
    // Step 9: every message that existed becomes an ordinary message.
    EXPECT_EQ(version <= 9 ? 2 * 2 : 2 * 8, raw.Int("select sum(type) from messages;"));
}

// Range excludes its end, so the versions are 0 to 9, each with at least one step left to run.
INSTANTIATE_TEST_SUITE_P(EveryOlderVersion, UpgradeTest, ::testing::Range(0, 10));

TEST_F(StoreFixture, CurrentFileIsLeftUntouched)
{
    ASSERT_EQ(0, Create());
    CloseDB();
    {
        // Rows 0 and 10: the highest counts.
        RawDatabase raw(mDbPath);
        // The row with 0 has the higher id, so reading the newest row instead of the highest
        // version would start the upgrade from the beginning.
        raw.Exec("insert into info(dbversion) values(0);");
    }
    // The raw connection is closed by now, so the bytes are final; comparing them whole catches
    // any write by Open, not just a changed table.
    const std::string before = ReadWholeFile(mDbPath);
    ASSERT_EQ(0, Open());
    CloseDB();
    EXPECT_EQ(before, ReadWholeFile(mDbPath));
}

TEST_F(StoreFixture, UnreadableVersionRunsNoStep)
{
    // Step 9 left type 8 on both messages, a sum of 16. Running it again would turn that into 4,
    // which makes an unwanted upgrade visible below.
    BuildFileAtVersion(mDbPath, 10);
    RawDatabase other(mDbPath);
    // An exclusive lock keeps out readers as well, so even the query for the version fails.
    other.Exec("begin exclusive;");
    // The version cannot be read while the other connection holds the file;
    // taking that for version 0 would run every step again (step 9 retypes
    // every message).
    EXPECT_EQ(-1, Open());
    other.Exec("rollback;");
    EXPECT_EQ(16, other.Int("select sum(type) from messages;"));
    EXPECT_EQ(10, other.Int("select max(dbversion) from info;"));
}

TEST_F(StoreFixture, FailedStepLeavesTheFileAtItsOldVersion)
{
    BuildFileAtVersion(mDbPath, 6);
    {
        // The users table cannot take the column of step 6.
        RawDatabase raw(mDbPath);
        // A view of the same name still answers queries, but SQLite refuses to add a column to it,
        // so exactly the next step fails.
        raw.Exec("drop table users; create view users as select 1 as id, 'x' as name;");
    }
    EXPECT_EQ(-1, Open());
    RawDatabase raw(mDbPath);
    EXPECT_EQ(6, raw.Int("select max(dbversion) from info;"));
    // Step 8 adds this column to another table and could have succeeded; its absence shows that
    // the upgrade stops at the first failure.
    EXPECT_EQ(0, raw.Int("select count(*) from pragma_table_info('messages') where name = 'type';"));
}

TEST_F(StoreFixture, FileThatIsNotADatabaseIsLeftAsItWas)
{
    const std::string contents = "This is somebody's letter, not a database.\r\n";
    WriteWholeFile(mDbPath, contents);
    EXPECT_EQ(-1, Open());
    // Create must refuse the file too, and not replace it with a new database.
    EXPECT_EQ(-1, Create());
    EXPECT_EQ(contents, ReadWholeFile(mDbPath));
}

TEST_F(StoreFixture, DamagedDatabaseIsLeftAsItWas)
{
    ASSERT_EQ(0, Create());
    CloseDB();
    std::string contents = ReadWholeFile(mDbPath);
    // The first 100 bytes are SQLite's file header. They stay intact, so the file still passes for
    // a database and the damage shows only when its pages are read.
    for (size_t i = 100; i < contents.size(); ++i)
        contents[i] = static_cast<char>(0xA5);
    WriteWholeFile(mDbPath, contents);
    EXPECT_EQ(-1, Open());
    EXPECT_EQ(contents, ReadWholeFile(mDbPath));
}

TEST_F(StoreFixture, MissingSqliteLibraryFailsEveryCall)
{
    TempFolder emptyFolder;
    EXPECT_EQ(-1, InitDB(&mDbPath, &emptyFolder.path(), false));
    EXPECT_EQ(-1, CreateDB(&mDbPath, &emptyFolder.path()));
    EXPECT_FALSE(FileExists(mDbPath));
    EXPECT_EQ(SQLITE_MISUSE, BeginTransaction());
    EXPECT_EQ(0, IsBaseEmpty()) << "a count that failed is no empty history";
}

TEST_F(StoreFixture, ClosedStoreAnswersWithFailures)
{
    ASSERT_EQ(0, Create());
    EXPECT_EQ(0, CloseDB());
    EXPECT_EQ(0, CloseDB());
    EXPECT_EQ(SQLITE_MISUSE, BeginTransaction());
    EXPECT_EQ(SQLITE_MISUSE, Commit());
    EXPECT_EQ(0, IsBaseEmpty()) << "a count that failed is no empty history";
}

TEST_F(StoreFixture, SecondOpenClosesTheFirstConnection)
{
    ASSERT_EQ(0, Create());
    const std::wstring otherPath = mFolder.file(L"other.db");
    // Opens another file without closing the first; the store holds one connection at a time.
    ASSERT_EQ(0, CreateDB(&otherPath, &mSqliteFolder));
    // Windows refuses to delete a file that is still open.
    EXPECT_TRUE(DeleteFileW(mDbPath.c_str()));
    // The refusal shows that the second database is the one still open.
    EXPECT_FALSE(DeleteFileW(otherPath.c_str()));
}

TEST_F(StoreFixture, TransactionsDoNotNest)
{
    ASSERT_EQ(0, Create());
    EXPECT_EQ(0, BeginTransaction());
    // SQLite rejects a begin inside a transaction, but the outer one stays open, so the commit
    // that follows succeeds.
    EXPECT_EQ(SQLITE_ERROR, BeginTransaction());
    EXPECT_EQ(0, Commit());
    EXPECT_EQ(SQLITE_ERROR, EndTransaction());
    EXPECT_EQ(SQLITE_ERROR, RollBack());
    // The failed calls before this leave the connection usable.
    EXPECT_EQ(0, BeginTransaction());
    EXPECT_EQ(0, RollBack());
}

TEST_F(StoreFixture, WaitsForAnotherConnectionsWriteLock)
{
    ASSERT_EQ(0, Create());
    RawDatabase other(mDbPath);
    other.Exec("begin exclusive;");
    // The row is invisible to others until the commit. A store that gave up on the lock would
    // report 1 for empty instead of waiting and finding the row.
    other.Exec("insert into messages(body) values('written while locked');");
    std::thread release([&] {
        Sleep(300);
        other.Exec("commit;");
    });
    // Blocked until the other connection commits, then sees its row.
    EXPECT_EQ(0, IsBaseEmpty());
    // Needed before the end of the test: the thread uses the raw connection by reference, and
    // destroying a joinable std::thread ends the program.
    release.join();
}

TEST_F(StoreFixture, AnEmptyHistoryLockedPastTheBusyRetriesIsNotCalledEmpty)
{
    ASSERT_EQ(0, Create());
    RawDatabase other(mDbPath);
    other.Exec("begin exclusive;");
    EXPECT_EQ(0, IsBaseEmpty()) << "the count could not be read";
    other.Exec("commit;");
    EXPECT_EQ(1, IsBaseEmpty());
}

namespace {

// Filled by the watcher thread and read by the test after that thread is joined.
struct SplashSeen {
    bool shown = false;
    RECT place = {};
    LONG_PTR exStyle = 0;
    bool screenshotSaved = false;
};

// Watches for the splash window from another thread while open runs.
SplashSeen WatchForSplash(const std::function<void()>& open)
{
    SplashSeen seen;
    std::atomic<bool> done{false};
    std::thread watcher([&] {
        while (!done) {
            HWND splash = FindWindowW(L"SplashWnd", nullptr);
            // Only the first sight of a visible window is recorded, so the place and style are
            // those before the window is raised for the picture.
            if (splash && !seen.shown && IsWindowVisible(splash)) {
                seen.shown = true;
                GetWindowRect(splash, &seen.place);
                seen.exStyle = GetWindowLongPtrW(splash, GWL_EXSTYLE);
                // Other tests' windows may lie on top: raise it for the picture, and let it paint.
                SetWindowPos(splash, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                Sleep(100);
                seen.screenshotSaved = SaveWindowScreenshot(splash, ScreenshotPath(L"UpgradeSplash"));
            }
            // Polls about every millisecond, so that a splash shown briefly is still noticed.
            Sleep(1);
        }
    });
    // Runs on the calling thread, while the watcher looks on from its own.
    open();
    done = true;
    // Only the flag is atomic. The join is what makes the fields of seen readable here, so it must
    // come before the return.
    watcher.join();
    return seen;
}

// Window classes belong to the module that registered them, so both the store's DLL and the test
// program are asked.
bool SplashClassExists()
{
    WNDCLASSEXW info = {};
    info.cbSize = sizeof(info);
    return GetClassInfoExW(GetModuleHandleW(L"ConvologStore.dll"), L"SplashWnd", &info) ||
           GetClassInfoExW(GetModuleHandleW(nullptr), L"SplashWnd", &info);
}

}  // namespace

TEST_F(StoreFixture, SplashShowsCentredOnlyWhileUpgradeStepsRunAndItsClassGoesWithIt)
{
    // Version 4 leaves both recomputing steps, 5 and 7, still to run.
    BuildFileAtVersion(mDbPath, 4);
    {
        // Enough messages for the recomputing steps to take a while.
        RawDatabase raw(mDbPath);
        // Adds 200000 messages, alternating between the two chats and senders, with times from
        // 40000.001 to 40200.
        raw.Exec("with recursive n(x) as (select 1 union all select x + 1 from n where x < 200000) "
                 "insert into messages(body, chat_id, timestamp, sender_id, skype_id, skype_timestamp) "
                 "select 'filler', 1 + x % 2, 2455000.5, 1 + x % 2, 100 + x, 40000.0 + x / 1000.0 from n;");
    }
    // Puts the mouse pointer on the primary screen, whose size the expected position is worked out
    // from.
    SetCursorPos(10, 10);
    // An ASSERT inside the lambda leaves only the lambda, so the test goes on and must check the
    // result itself.
    SplashSeen upgrade = WatchForSplash([&] { ASSERT_EQ(0, Open()); });
    CloseDB();
    ASSERT_TRUE(upgrade.shown);
    EXPECT_TRUE(upgrade.screenshotSaved);
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // The splash is 400 by 300: on a screen of 1920 by 1080 it starts at 760, 390.
    EXPECT_EQ((width - 400) / 2, upgrade.place.left);
    EXPECT_EQ((height - 300) / 2, upgrade.place.top);
    EXPECT_EQ(400, upgrade.place.right - upgrade.place.left);
    EXPECT_TRUE(upgrade.exStyle & WS_EX_TOOLWINDOW) << "no taskbar button";
    EXPECT_EQ(nullptr, FindWindowW(L"SplashWnd", nullptr));
    EXPECT_FALSE(SplashClassExists()) << "the class went with the splash";

    // The first Open brought the file to version 10, so this one has no step to run.
    SplashSeen current = WatchForSplash([&] { ASSERT_EQ(0, Open()); });
    EXPECT_FALSE(current.shown) << "a file at the current version shows nothing";
    CloseDB();

    // A new path is needed, because Create fails on an existing database.
    mDbPath = mFolder.file(L"new.db");
    SplashSeen created = WatchForSplash([&] { ASSERT_EQ(0, Create()); });
    EXPECT_FALSE(created.shown) << "a new file shows nothing";
}
