// InsertMessage as the import calls it: many messages in one transaction of
// the caller. Against (a) the statements InsertMessage runs, issued directly
// with prepared statements reused, and (b) a plain insert of the message rows.
#include "BenchSupport.h"
#include "PreparedStatement.h"
#include "StoreLoads.h"
#include "TestFiles.h"

#define CONVOLOG_STORE_DECLARE_EXPORTS
#include "ConvologStore.h"
#include "TestHistory.h"

#include <sqlite3.h>

#include <vector>

namespace {

// Spread over kChats, this makes 100 messages per chat.
constexpr int kMessages = 100000;
constexpr int kChats = 1000;
constexpr int kUsers = 50;

// Shared by DirectWriter and WriteMessageRowsOnly, so both insert the same columns. SQLite fills
// in timestamp itself, which leaves six parameters: body, chat, sender, skype_id, skype_timestamp
// and type, bound as 1 to 6.
const char* const kInsertMessageRow =
    "insert into messages(body, chat_id, timestamp, sender_id, skype_id, skype_timestamp, type) "
    "values(?, ?, julianday('now'), ?, ?, ?, ?);";

std::wstring UserName(int index)
{
    return L"user." + std::to_wstring(index);
}

// Message i belongs to chat i % kChats, whose members are three of the users;
// its sender is one of them.
std::vector<MessageRecord> MakeImport()
{
    std::vector<MessageRecord> records;
    records.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) {
        // Neighbouring messages belong to different chats, and a chat comes round again after 1000
        // messages. Message 1234 falls in chat 234, whose members are user.34, user.41 and
        // user.48; 1234 % 3 is 1, so user.41 sends it.
        const int chat = i % kChats;
        ChatUserList members;
        for (int member = 0; member < 3; ++member) {
            const std::wstring name = UserName((chat + member * 7) % kUsers);
            members.push_back({name, L"Display " + name});
        }
        // A copy, not a reference: the member list is moved into the MessageIn call below, and the
        // sender's names are still needed during and after it.
        const ChatUser sender = members[i % 3];
        // Ids and times both rise with i, so no two records share the pair that DirectWriter looks
        // up to recognise a stored message, and every record leads to an insert.
        MessageRecord record =
            MessageIn(L"#" + UserName(chat % kUsers) + L"/$chat" + std::to_wstring(chat) + L";0123456789abcdef20110701",
                      std::move(members), sender.name,
                      L"Imported message " + std::to_wstring(i) + L", with a line of ordinary chat text in it.",
                      40000.0 + i / 1000.0, MessageTypeImported, 1000000 + i);
        record.senderDisplayName = sender.displayName;
        records.push_back(std::move(record));
    }
    return records;
}

// The store itself creates the file, so the direct writers meet its own tables, and closes it
// again before SQLite opens it directly.
void CreateEmptyDatabase(const std::wstring& path)
{
    const std::wstring folder = ProgramFolder();
    CreateDB(&path, &folder);
    CloseDB();
}

double WriteThroughStore(const std::wstring& path, const std::vector<MessageRecord>& records)
{
    const std::wstring folder = ProgramFolder();
    CreateDB(&path, &folder);
    // Creating the database stays outside the clock, while the commit is inside it, as in
    // TimeDirectTransaction.
    Stopwatch watch;
    BeginTransaction();
    for (const MessageRecord& record : records)
        InsertMessage(&record);
    Commit();
    const double seconds = watch.Seconds();
    CloseDB();
    return seconds;
}

// The statements of InsertMessage, in its order, for a caller that holds a
// transaction open.
class DirectWriter {
public:
    explicit DirectWriter(sqlite3* db) : mDb(db) {}

    void Insert(const MessageRecord& record)
    {
        // The insert is tried without looking first. It succeeds for a new chat name and fails on
        // a known one, so only the first message of a chat writes the creation time and the
        // members. The failure undoes just this statement; the caller's transaction stays open.
        const int inserted = mInsertChat.Text(1, record.chatName).Text(2, record.chatOwner).Run();
        // Run writes to its target only when a row comes back, so -1 remains if nothing is found.
        int64_t chatId = -1;
        mFindChat.Text(1, record.chatName).Run(&chatId);
        if (inserted == SQLITE_OK) {
            mSetCreationTime.Real(1, record.time).Int(2, chatId).Run();
            for (const ChatUser& member : record.members) {
                AddOrUpdateUser(member.name, member.displayName);
                int64_t userId = -1;
                // The id is looked up by name because the user may have been updated rather than
                // inserted, and then last_insert_rowid() would not be this user's id.
                mFindUser.Text(1, member.name).Run(&userId);
                mInsertMember.Int(1, chatId).Int(2, userId).Run();
            }
        }
        std::wstring displayName;
        // The stored display name is read and written back, so a known sender keeps it; an unknown
        // one would be added with an empty name. The record's own senderDisplayName plays no part
        // here.
        mGetDisplayName.Text(1, record.senderName).Run(nullptr, &displayName);
        AddOrUpdateUser(record.senderName, displayName);
        int64_t senderId = -1;
        mFindUser.Text(1, record.senderName).Run(&senderId);
        // The query takes max(id), so it returns one row even without a match, and ifnull turns
        // that into -1. Any other value means that a message with this id and time is stored
        // already, and the insert is skipped.
        int64_t messageId = -1;
        mFindMessage.Int(1, record.skypeId).Real(2, record.time).Run(&messageId);
        if (messageId == -1) {
            mInsertMessage.Text(1, record.body).Int(2, chatId).Int(3, senderId).Int(4, record.skypeId)
                .Real(5, record.time).Int(6, record.type).Run();
            mLastRowId.Run(&messageId);
        }
        // Runs for a skipped message as well, and for all members of the chat, not just the
        // sender. The time is set without comparing, so the record written last decides it.
        mSetMembersTime.Real(1, record.time).Int(2, chatId).Run();
    }

private:
    // Insert first, and update only when a constraint refuses the row. The parameters swap places:
    // the name is 1 in the insert and 2 in the update.
    void AddOrUpdateUser(const std::wstring& name, const std::wstring& displayName)
    {
        if (mInsertUser.Text(1, name).Text(2, displayName).Run() == SQLITE_CONSTRAINT)
            mUpdateUser.Text(1, displayName).Text(2, name).Run();
    }

    // Must stay the first member: members are initialised in the order of declaration, and each
    // statement below is prepared on mDb.
    sqlite3* mDb;
    Prepared mInsertChat{mDb, "insert into chats(name, owner) values(?, ?);"};
    Prepared mFindChat{mDb, "select id from chats where name = ?;"};
    Prepared mSetCreationTime{mDb, "update chats set creationtime = ? where id = ?;"};
    Prepared mInsertUser{mDb, "insert into users(name, displayname) values(?, ?);"};
    Prepared mUpdateUser{mDb, "update users set displayname = ? where name = ?;"};
    Prepared mGetDisplayName{mDb, "select displayname from users where name = ?;"};
    Prepared mFindUser{mDb, "select id from users where name = ?;"};
    Prepared mInsertMember{mDb, "insert into chatusers(chat_id, user_id) values(?, ?);"};
    Prepared mFindMessage{
        mDb, "select ifnull(max(id), -1) from messages where skype_id = ? and skype_timestamp = ?;"};
    Prepared mInsertMessage{mDb, kInsertMessageRow};
    Prepared mLastRowId{mDb, "select last_insert_rowid();"};
    Prepared mSetMembersTime{
        mDb, "update users set lastmessagetime = ? where exists "
             "(select 1 from chatusers where user_id = users.id and chat_id = ?);"};
};

// Times write(db) in one transaction, with SQLite used directly on a new
// store database.
template <class Write>
double TimeDirectTransaction(const std::wstring& path, Write write)
{
    CreateEmptyDatabase(path);
    sqlite3* db = nullptr;
    sqlite3_open16(path.c_str(), &db);
    Stopwatch watch;
    sqlite3_exec(db, "begin;", nullptr, nullptr, nullptr);
    // Statements made inside write must be finalized by the time it returns, since sqlite3_close
    // refuses a connection that still has some. Both callers keep them in locals of their lambda.
    // Preparing them falls within the measured time.
    write(db);
    sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr);
    const double seconds = watch.Seconds();
    sqlite3_close(db);
    return seconds;
}

double WriteStatementsDirectly(const std::wstring& path, const std::vector<MessageRecord>& records)
{
    return TimeDirectTransaction(path, [&](sqlite3* db) {
        DirectWriter writer(db);
        for (const MessageRecord& record : records)
            writer.Insert(record);
    });
}

double WriteMessageRowsOnly(const std::wstring& path, const std::vector<MessageRecord>& records)
{
    return TimeDirectTransaction(path, [&](sqlite3* db) {
        Prepared insert(db, kInsertMessageRow);
        for (size_t i = 0; i < records.size(); ++i) {
            const MessageRecord& record = records[i];
            // Chat and sender ids are computed, not looked up, so nothing but the row insert is
            // timed: record 1234 gets chat 235 and sender 35.
            insert.Text(1, record.body).Int(2, int64_t(i % kChats) + 1).Int(3, int64_t(i % kUsers) + 1)
                .Int(4, record.skypeId).Real(5, record.time).Int(6, record.type).Run();
        }
    });
}

}  // namespace

void BenchmarkImportWriting()
{
    const std::vector<MessageRecord> records = MakeImport();
    TempFolder folder;
    // Each way writes to a file of its own, so none finds rows left by another.
    const double rowsOnly = WriteMessageRowsOnly(folder.file(L"rows.db"), records);
    const double direct = WriteStatementsDirectly(folder.file(L"direct.db"), records);
    const double store = WriteThroughStore(folder.file(L"store.db"), records);
    std::printf("Import: %d messages over %d chats and %d users in one transaction:\n", kMessages, kChats, kUsers);
    PrintComparison("InsertMessage", store, "(a) its statements, prepared once", direct);
    PrintComparison("InsertMessage", store, "(b) plain insert of the rows", rowsOnly);
    PrintComparison("(a) its statements, prepared once", direct, "(b) plain insert of the rows", rowsOnly);
}
