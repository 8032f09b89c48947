/*
 * Brings a history database up to the current schema by running the entries of kUpgradeSteps that
 * its stored version has not reached. UpgradeDatabase first reads the version without a lock, so
 * an up-to-date file costs no write transaction. Otherwise it takes the write lock, reads the
 * version again, runs the steps and commits; a failure on the way rolls the whole upgrade back.
 */
#include "Schema.h"

#include "Connection.h"
#include "QueryRunner.h"
#include "SplashWnd.h"

#include <cstdio>

const wchar_t* const kCreateTableStatements[4] = {
    L"create table Messages(\t\tid integer primary key autoincrement,\t\tbody text,\t\tchat_id integer,"
    L"\t\ttimestamp real,\t\tsender_id integer,\t\tskype_id integer,\t\tskype_timestamp real\t\t);",
    L"create table Users(\t\tid integer primary key autoincrement,\t\tdisplayname varchar(100),"
    L"\t\tname varchar(100) unique\t\t);",
    L"create table Chats(\t\tid integer primary key autoincrement,\t\towner text,\t\tname text unique\t\t);",
    L"create table ChatUsers(\t\tuser_id integer,\t\tchat_id integer,\t\tprimary key(user_id, chat_id)\t\t);",
};

// A chat without messages gets NULL, as min over no rows is NULL.
const wchar_t* const kRecalcChatCreationTimes =
    L"update chats set creationtime = (select min(skype_timestamp) from messages where messages.chat_id = chats.id);";
// Takes the newest message of the chats the user belongs to, whoever sent it.
const wchar_t* const kRecalcUsersLastMessageTimes =
    L"update users set lastmessagetime = (select max(skype_timestamp) from messages where chat_id in "
    L"(select chat_id from chatusers where user_id = users.id));";

namespace {

struct UpgradeStep {
    const wchar_t* statement;
    // A step that adds a column may find it there already (an earlier upgrade
    // that stopped before it recorded its version); probing it tells so.
    const wchar_t* alreadyDoneProbe;
};

// The position in this array is the version: a stored version of 3 means that entries 0 to 2 are
// done and entry 3 runs next. Reordering or inserting entries would make existing files skip or
// repeat steps, so a new step goes at the end, together with a higher kCurrentSchemaVersion.
const UpgradeStep kUpgradeSteps[kCurrentSchemaVersion] = {
    {L"create table if not exists info(id integer primary key autoincrement, dbversion integer);", nullptr},
    {L"insert into info(dbversion) values(0);", nullptr},
    {L"create index if not exists chat_id_index on messages (chat_id);", nullptr},
    {L"create index if not exists skype_timestamp_index on messages (skype_timestamp);", nullptr},
    {L"alter table chats add column creationtime real;", L"select creationtime from chats limit 0;"},
    {kRecalcChatCreationTimes, nullptr},
    {L"alter table users add column lastmessagetime real;", L"select lastmessagetime from users limit 0;"},
    {kRecalcUsersLastMessageTimes, nullptr},
    {L"alter table messages add column type integer;", L"select type from messages limit 0;"},
    {L"update messages set type = 2;", nullptr},
};

// Only a missing info table means version 0; a failed read is no version.
bool ReadStoredVersion(int64_t& version)
{
    int64_t infoTables = 0;
    if (ExecuteQuery(&infoTables, ReadInt64Column,
                     L"select count(*) from sqlite_master where type = 'table' and name = 'info';") != 0)
        return false;
    version = 0;
    if (infoTables == 0)
        return true;
    // An info table without rows gives NULL here, which reads as version 0.
    return ExecuteQuery(&version, ReadInt64Column, L"select max(dbversion) from info;") == 0;
}

bool RunStep(const UpgradeStep& step)
{
    if (ExecuteQuery(nullptr, nullptr, step.statement) == 0)
        return true;
    // With "limit 0" the probe returns no rows; it succeeds exactly when the column is known,
    // because preparing it fails otherwise.
    return step.alreadyDoneProbe && ExecuteQuery(nullptr, nullptr, step.alreadyDoneProbe) == 0;
}

bool RunStepsFrom(int64_t version)
{
    // A negative stored version starts at the first step instead of indexing before the array.
    for (int64_t index = version < 0 ? 0 : version; index < kCurrentSchemaVersion; ++index) {
        if (!RunStep(kUpgradeSteps[index])) {
            std::printf("UpgradeDatabase: step %d failed; the database stays at version %d\n",
                        static_cast<int>(index), static_cast<int>(version));
            return false;
        }
        // Records index + 1 after each step. From version 0, step 0 creates the info table and
        // this update matches no row yet; step 1 inserts a row with 0, which the update then
        // raises to 2.
        if (ExecuteQuery(nullptr, nullptr, L"update info set dbversion = ?;", {QueryParam(index + 1)}) != 0)
            return false;
    }
    return true;
}

}  // namespace

int UpgradeDatabase(const std::wstring& splashFolder, bool showSplash)
{
    int64_t version = 0;
    if (!ReadStoredVersion(version)) {
        std::printf("UpgradeDatabase: the version of the database could not be read\n");
        std::fflush(stdout);
        return -1;
    }
    // A file with a higher version than this code knows is left as it is and counts as success.
    if (version >= kCurrentSchemaVersion)
        return 0;
    // Lives until the function returns, so its destructor takes the splash down on success and
    // failure alike, after the commit or rollback.
    UpgradeSplash splash(splashFolder, showSplash);

    // The write lock is taken before the version is read again, so that two
    // processes opening an old file do not both run its steps.
    if (ExecuteQuery(nullptr, nullptr, L"begin immediate;") != 0) {
        std::printf("UpgradeDatabase: the database is busy; it was not upgraded\n");
        std::fflush(stdout);
        return -1;
    }
    // If another process finished the upgrade during the wait for the lock, the second read gives
    // 10, no step runs and the commit closes an empty transaction.
    const bool upgraded = ReadStoredVersion(version) && RunStepsFrom(version) &&
                          ExecuteQuery(nullptr, nullptr, L"commit;") == 0;
    if (!upgraded)
        ExecuteQuery(nullptr, nullptr, L"rollback;");
    std::fflush(stdout);
    return upgraded ? 0 : -1;
}
