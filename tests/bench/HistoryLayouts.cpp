/*
 * Generates benchmark databases whose content is fixed by one plan while the row order varies by
 * layout. CachedHistory looks for a finished file and otherwise has BuildHistory make one: the
 * store library creates the empty schema and is unloaded again, then SQLite fills the tables
 * inside one transaction. HistoryPlan derives a chat's contact, times and name from its index,
 * VisitInFileOrder decides only the order of the calls, and HistoryWriter turns each call into
 * rows. Users go in first, and their last message times follow once all messages are written.
 */
#include "HistoryLayouts.h"

#include "PreparedStatement.h"
#include "TestFiles.h"

#include "ConvologStore.h"

#include <windows.h>
#include <oleauto.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <random>

namespace {

// Bumped whenever the generator writes other files, so cached ones are not reused.
constexpr int kGeneratorVersion = 2;

constexpr int64_t kMe = 1;  // the user id of "me"; the contacts follow

const char* const kInsertUser = "insert into users(id, displayname, name) values(?, ?, ?);";
const char* const kInsertChat = "insert into chats(id, owner, name, creationtime) values(?, 'me', ?, ?);";
const char* const kInsertMember = "insert into chatusers(user_id, chat_id) values(?, ?);";
const char* const kInsertMessage =
    "insert into messages(body, chat_id, timestamp, sender_id, skype_id, skype_timestamp, type) "
    "values(?, ?, ?, ?, ?, ?, ?);";
const char* const kSetLastMessageTime = "update users set lastmessagetime = ? where id = ?;";

// OLE dates count days from 30 December 1899, Julian day 2415018.5.
constexpr double kOleDateToJulianDay = 2415018.5;

// Pointers from Bind are valid only while this object lives. A failed load shows up as null from
// Bind, just like a missing export.
class ScopedLibrary {
public:
    explicit ScopedLibrary(const std::wstring& path) : mModule(LoadLibraryW(path.c_str())) {}
    ~ScopedLibrary()
    {
        if (mModule)
            FreeLibrary(mModule);
    }
    ScopedLibrary(const ScopedLibrary&) = delete;
    ScopedLibrary& operator=(const ScopedLibrary&) = delete;
    template <typename Function>
    Function Bind(const char* name) const
    {
        return mModule ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(mModule, name))) : nullptr;
    }

private:
    HMODULE mModule;
};

class ScopedConnection {
public:
    explicit ScopedConnection(const std::wstring& path)
    {
        // SQLite can hand out a handle even when opening fails, and that handle must still be
        // closed. Null then tells callers of get() about the failure.
        if (sqlite3_open16(path.c_str(), &mDb) != SQLITE_OK) {
            sqlite3_close(mDb);
            mDb = nullptr;
        }
    }
    ~ScopedConnection() { sqlite3_close(mDb); }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    sqlite3* get() const { return mDb; }

private:
    sqlite3* mDb = nullptr;
};

// The empty database exactly as the store creates it.
bool CreateThroughStore(const std::wstring& path)
{
    // LoadLibraryW on a loaded module only adds a reference, so CreateDB would act on the instance
    // the process is using.
    if (GetModuleHandleW(L"ConvologStore.dll")) {
        std::printf("BuildHistory: the store library is loaded; its connection would be replaced.\n");
        return false;
    }
    const std::wstring folder = ProgramFolder();
    ScopedLibrary store(folder + L"ConvologStore.dll");
    const auto create = store.Bind<CreateDB_t>("CreateDB");
    const auto close = store.Bind<CloseDB_t>("CloseDB");
    if (!create || !close)
        return false;
    const int result = create(&path, &folder);
    // Runs after a failed create too, and before the destructor of store unloads the code being
    // called.
    close();
    return result == 0;
}

double TodayAsOleDate()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    now.wHour = now.wMinute = now.wSecond = now.wMilliseconds = 0;
    double today = 0;
    SystemTimeToVariantTime(&now, &today);
    return today;
}

// "%Y%m%d" of the day, as chat keys end.
std::wstring DayText(double day)
{
    SYSTEMTIME date{};
    VariantTimeToSystemTime(day, &date);
    wchar_t text[16];
    swprintf(text, 16, L"%04u%02u%02u", date.wYear, date.wMonth, date.wDay);
    return text;
}

// Pads to three digits: 7 gives "contact.007". Users, chat names and HistoryContacts all use this,
// so queries by handle find the rows written.
std::wstring ContactName(int index)
{
    wchar_t name[32];
    swprintf(name, 32, L"contact.%03d", index);
    return name;
}

// Where every chat and message of a history lies in time; the same for every layout.
class HistoryPlan {
public:
    // The chat count rounds up: 250 messages in chats of 100 give (250 + 99) / 100 = 3. The first
    // day is counted back so that the last chat falls today: 10000 chats at four a day start 9999
    // / 4 = 2499 days ago. Chats of 100 get a spacing of 0.5 / 400 = 0.00125 days, or 108 seconds.
    HistoryPlan(const HistoryShape& shape, int64_t messages)
        : mShape(shape), mMessages(messages),
          mChats((messages + shape.chatMessages - 1) / shape.chatMessages),
          mFirstDay(TodayAsOleDate() - double((mChats - 1) / kChatsPerDay)),
          // A day's conversations share twelve hours from nine in the morning.
          mSpacing(12.0 / 24.0 / (double(shape.chatMessages) * kChatsPerDay))
    {
    }

    int64_t chats() const { return mChats; }
    int chatMessages() const { return mShape.chatMessages; }
    // Only the last chat can be short: with 250 messages in chats of 100, chat 2 gets min(100, 250
    // - 200) = 50. The chat must be below chats(), or the result is zero or negative.
    int MessagesOf(int64_t chat) const
    {
        return int(std::min<int64_t>(mShape.chatMessages, mMessages - chat * mShape.chatMessages));
    }
    // Chats go round the contacts in turn: among 200, chat 205 falls to index 5, user id 1 + 1 + 5
    // = 7. ChatName must use the same remainder.
    int64_t ContactId(int64_t chat) const { return kMe + 1 + chat % mShape.contacts; }
    double Day(int64_t chat) const { return mFirstDay + double(chat / kChatsPerDay); }
    // The day's conversations alternate in time message by message.
    double Time(int64_t chat, int message) const
    {
        // Message 2 of a day's chat 1 is step 2 * 4 + 1 = 9; at 108 seconds a step that is
        // 9:16:12. No two messages of a day share a step.
        return Day(chat) + 9.0 / 24.0 + (double(message) * kChatsPerDay + double(chat % kChatsPerDay)) * mSpacing;
    }
    std::wstring ChatName(int64_t chat) const
    {
        // Skype's chat names end in sixteen hex digits.
        std::wstring key(16, L'0');
        // Fills hex digits from the right and leaves the leading zeros: chat 26 ends in "1a", chat
        // 0 keeps sixteen zeros.
        for (uint64_t rest = uint64_t(chat), i = 16; rest != 0 && i > 0; rest >>= 4)
            key[--i] = L"0123456789abcdef"[rest & 15];
        return L"#me/$" + ContactName(int(chat % mShape.contacts)) + L";" + key + DayText(Day(chat));
    }

private:
    HistoryShape mShape;
    int64_t mMessages;
    // Must stay declared before mFirstDay, which is initialised from it.
    int64_t mChats;
    double mFirstDay;
    double mSpacing;
};

using MessageVisitor = std::function<void(int64_t chat, int message)>;

// Calls visit for every message in the order the layout puts them in the file.
void VisitInFileOrder(const HistoryPlan& plan, HistoryLayout layout, const MessageVisitor& visit)
{
    // Every layout visits message 0 of a chat before its other messages; HistoryWriter depends on
    // that to insert the chat row first.
    switch (layout) {
    case HistoryLayout::Contiguous:
        for (int64_t chat = 0; chat < plan.chats(); ++chat)
            for (int m = 0; m < plan.MessagesOf(chat); ++m)
                visit(chat, m);
        break;
    case HistoryLayout::Live:
        // Each group of four chats is one day of the plan, visited as (0,0), (1,0), (2,0), (3,0),
        // (0,1) and so on. std::min cuts the last group short when the chats run out.
        for (int64_t first = 0; first < plan.chats(); first += kChatsPerDay)
            for (int m = 0; m < plan.chatMessages(); ++m)
                for (int64_t chat = first; chat < std::min(first + kChatsPerDay, plan.chats()); ++chat)
                    if (m < plan.MessagesOf(chat))
                        visit(chat, m);
        break;
    case HistoryLayout::Extreme: {
        // Each round takes the chats in another order, so that no two chats
        // keep sharing pages and a reader's cache holds nothing of the next chat.
        std::vector<int64_t> order(size_t(plan.chats()));
        std::iota(order.begin(), order.end(), 0);
        // The fixed seed repeats the same order on each build with the same standard library.
        std::mt19937 random(20110701);
        for (int m = 0; m < plan.chatMessages(); ++m) {
            std::shuffle(order.begin(), order.end(), random);
            for (int64_t chat : order)
                if (m < plan.MessagesOf(chat))
                    visit(chat, m);
        }
        break;
    }
    }
}

class HistoryWriter {
public:
    // User ids index mLastTimes: 0 stays unused, 1 is me and contacts take 2 to contacts + 1,
    // hence the two extra slots. The plan is held by reference and must outlive the writer.
    HistoryWriter(sqlite3* db, const HistoryShape& shape, const HistoryPlan& plan)
        : mShape(shape), mPlan(plan), mLastTimes(size_t(shape.contacts) + 2, 0.0), mUser(db, kInsertUser),
          mChat(db, kInsertChat), mMember(db, kInsertMember), mMessage(db, kInsertMessage),
          mLastTime(db, kSetLastMessageTime)
    {
    }

    bool WriteUsers()
    {
        bool ok = mUser.Int(1, kMe).Text(2, L"Me").Text(3, L"me").Run() == SQLITE_OK;
        for (int i = 0; i < mShape.contacts; ++i)
            ok &= mUser.Int(1, kMe + 1 + i).Text(2, L"Contact " + std::to_wstring(i)).Text(3, ContactName(i)).Run() ==
                  SQLITE_OK;
        return ok;
    }

    // A chat's row and members go in just before its first message, as recording writes them.
    void WriteMessage(int64_t chat, int message)
    {
        const int64_t chatId = chat + 1;
        const int64_t contactId = mPlan.ContactId(chat);
        const double time = mPlan.Time(chat, message);
        if (message == 0) {
            mOk &= mChat.Int(1, chatId).Text(2, mPlan.ChatName(chat)).Real(3, time).Run() == SQLITE_OK;
            mOk &= mMember.Int(1, kMe).Int(2, chatId).Run() == SQLITE_OK;
            mOk &= mMember.Int(1, contactId).Int(2, chatId).Run() == SQLITE_OK;
        }
        // Depends on the chat and message alone, so text and skype_id agree between layouts:
        // message 7 of chat 3, in chats of 100, is number 307 with skype_id 308.
        const int64_t number = chat * mPlan.chatMessages() + message;
        const std::wstring body = L"Message " + std::to_wstring(number) + L" of the history, with a few ordinary words";
        mOk &= mMessage.Text(1, body)
                   .Int(2, chatId)
                   .Real(3, time + kOleDateToJulianDay)
                   .Int(4, message % 2 ? kMe : contactId)
                   .Int(5, number + 1)
                   .Real(6, time)
                   .Int(7, message == 0 ? 3 : 2)
                   .Run() == SQLITE_OK;
        // The extreme layout does not deliver messages in time order, so the latest time is kept
        // as a maximum.
        for (int64_t member : {kMe, contactId})
            mLastTimes[size_t(member)] = std::max(mLastTimes[size_t(member)], time);
    }

    // Users without messages keep 0 and get no update. The result also covers failures from
    // WriteMessage, which returns nothing itself.
    bool Finish()
    {
        for (size_t id = size_t(kMe); id < mLastTimes.size(); ++id)
            if (mLastTimes[id] > 0)
                mOk &= mLastTime.Real(1, mLastTimes[id]).Int(2, int64_t(id)).Run() == SQLITE_OK;
        return mOk;
    }

private:
    HistoryShape mShape;
    const HistoryPlan& mPlan;
    std::vector<double> mLastTimes;  // by user id
    bool mOk = true;
    Prepared mUser, mChat, mMember, mMessage, mLastTime;
};

bool FillHistory(const std::wstring& path, const HistoryShape& shape, HistoryLayout layout, int64_t messages)
{
    ScopedConnection connection(path);
    sqlite3* db = connection.get();
    if (!db)
        return false;
    // Settings of this connection only, for a faster build: the file is
    // renamed into place once complete, so no journal is needed.
    sqlite3_exec(db, "pragma cache_size = -262144; pragma journal_mode = off; pragma synchronous = off;", nullptr,
                 nullptr, nullptr);
    if (sqlite3_exec(db, "begin;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    const HistoryPlan plan(shape, messages);
    bool ok;
    {
        // The block destroys the writer and its prepared statements before the transaction ends
        // and the connection closes; sqlite3_close refuses while statements are open.
        HistoryWriter writer(db, shape, plan);
        ok = writer.WriteUsers();
        VisitInFileOrder(plan, layout, [&writer](int64_t chat, int message) { writer.WriteMessage(chat, message); });
        ok &= writer.Finish();
    }
    return sqlite3_exec(db, ok ? "commit;" : "rollback;", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

}  // namespace

const char* LayoutName(HistoryLayout layout)
{
    switch (layout) {
    case HistoryLayout::Contiguous:
        return "contiguous";
    case HistoryLayout::Live:
        return "live";
    case HistoryLayout::Extreme:
        return "extreme";
    }
    return "?";
}

std::vector<std::wstring> HistoryContacts(const HistoryShape& shape)
{
    std::vector<std::wstring> handles;
    for (int i = 0; i < shape.contacts; ++i)
        handles.push_back(ContactName(i));
    return handles;
}

bool BuildHistory(const HistoryShape& shape, HistoryLayout layout, int64_t messages, const std::wstring& path)
{
    DeleteFileW(path.c_str());
    // SQLite could take a journal left by an earlier file for the new one's and roll it back into
    // it.
    DeleteFileW((path + L"-journal").c_str());
    return messages > 0 && CreateThroughStore(path) && FillHistory(path, shape, layout, messages);
}

std::wstring CachedHistory(const HistoryShape& shape, HistoryLayout layout, int64_t messages)
{
    const std::wstring folder = ProgramFolder() + L"histories\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    // Whatever changes the content belongs in the name, for example
    // v2-chats-of-100-among-200-live-1000000.db. It must stay ASCII, since it is widened char by
    // char below.
    const std::string name = "v" + std::to_string(kGeneratorVersion) + "-" + shape.name + "-" + LayoutName(layout) +
                             "-" + std::to_string(messages) + ".db";
    const std::wstring path = folder + std::wstring(name.begin(), name.end());
    if (FileExists(path))
        return path;
    // Built under another name and renamed when complete, so a build that
    // stopped half-way is never taken for the history.
    const std::wstring partial = path + L".part";
    if (!BuildHistory(shape, layout, messages, partial) ||
        !MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(partial.c_str());
        return std::wstring();
    }
    return path;
}
