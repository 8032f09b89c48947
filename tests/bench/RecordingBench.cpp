// Recording cost: chat messages raised by the simulated client and recorded
// through the whole road (event, filter, store, cache), against the same
// number of direct autocommit inserts of the message rows with SQLite.
#include <windows.h>

#include "plugin/ConvologCore.h"
#include "plugin/HostedPlugin.h"

#include "BenchSupport.h"
#include "BrowserMakers.h"
#include "HostCallback.h"
#include "SkypeDriver.h"
#include "TestFiles.h"

#include <sqlite3.h>

#include <string>

namespace {

const int kMessages = 10000;
// Posted events wait in the thread's queue, which holds a limited number.
const int kBatch = 500;

// Returns the seconds from the first message raised to the last event handled; starting and
// finalizing the plugin are not counted.
double RecordThroughTheRoad(const TempFolder& profile)
{
    // Set before the plugin is created, so that a profile path it takes from the environment is
    // the temporary one. The last character is cut off, which supposes that path() ends in a
    // separator.
    SetEnvironmentVariableW(L"USERPROFILE", profile.path().substr(0, profile.path().size() - 1).c_str());
    SkypeDriver_Reset();
    SkypeDriver_SetCurrentUser(L"me", L"Myself", L"Me");
    SkypeDriver_AddContact(L"alice", L"Alice Smith", L"Alice");
    const wchar_t* members[] = {L"me", L"alice"};
    SkypeDriver_AddChat(L"#me/$alice", members, 2);
    SkypeDriver_Start();
    HostCallback host;
    ISkypeExtmod* plugin = nullptr;
    CreateHostedPlugin(L"bench", &host, &plugin, nullptr, BrowserMakers());
    // Events from the start are handled here, so they do not count in the measured time.
    SkypeDriver_WaitForEvents(5000);

    Stopwatch watch;
    for (int i = 0; i < kMessages; ++i) {
        std::wstring body = L"Message number " + std::to_wstring(i) + L" of the benchmark";
        SkypeDriverMessage message = {i + 1, 45000.0 + i / 86400.0, L"alice", L"Alice", 0, body.c_str()};
        SkypeDriver_ReceiveMessage(L"#me/$alice", &message, 3);
        // Waits after messages 500, 1000 and so on, so at most one batch is outstanding. The
        // waiting is part of the measured time, because the recording happens in it.
        if ((i + 1) % kBatch == 0)
            SkypeDriver_WaitForEvents(60000);
    }
    // Takes up a last, partial batch when kMessages is not a multiple of kBatch.
    SkypeDriver_WaitForEvents(60000);
    double seconds = watch.Seconds();
    // The pointer stays null if no plugin was made. It is finalized before the simulated client is
    // reset.
    if (plugin)
        plugin->Finalize();
    SkypeDriver_Reset();
    return seconds;
}

double InsertDirectly(const TempFolder& folder)
{
    sqlite3* db = nullptr;
    sqlite3_open16(folder.file(L"direct.db").c_str(), &db);
    sqlite3_exec(db,
                 "create table Messages(id integer primary key autoincrement, body text, chat_id integer,"
                 " timestamp real, sender_id integer, skype_id integer, skype_timestamp real, type integer);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // Only body, skype_id and skype_timestamp vary; chat, sender and type are constants in the
    // statement.
    sqlite3_prepare16_v2(db,
                         L"insert into messages(body, chat_id, timestamp, sender_id, skype_id, skype_timestamp, type)"
                         L" values(?, 1, julianday('now'), 2, ?, ?, 2);",
                         -1, &insert, nullptr);
    Stopwatch watch;
    // No transaction is opened, so SQLite commits every insert on its own.
    for (int i = 0; i < kMessages; ++i) {
        std::wstring body = L"Message number " + std::to_wstring(i) + L" of the benchmark";
        // SQLITE_TRANSIENT makes SQLite copy the text, as body is gone after each pass.
        sqlite3_bind_text16(insert, 1, body.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, i + 1);
        sqlite3_bind_double(insert, 3, 45000.0 + i / 86400.0);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    double seconds = watch.Seconds();
    // The statement goes first, because sqlite3_close fails while one is still open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return seconds;
}

}  // namespace

int main()
{
    CoInitialize(nullptr);
    TempFolder profile;
    TempFolder direct;
    double road = RecordThroughTheRoad(profile);
    double reference = InsertDirectly(direct);
    PrintComparison("10000 messages through the recording road", road, "10000 direct autocommit inserts", reference);
    CoUninitialize();
    return 0;
}
