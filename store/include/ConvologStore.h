// The interface of the history store library, shared by ConvologStore and its
// callers. Both sides are built with the same toolchain, so strings, vectors
// and maps cross the boundary as they are: arguments are pointers to the
// caller's objects (only read), results are scalars or pointers to containers
// that the store owns until the next call that fills the same container.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct IUserCollection;

struct ChatUser {
    std::wstring name;         // Skype handle
    std::wstring displayName;  // display name to store for the handle
};
using ChatUserList = std::vector<ChatUser>;

// One chat message or call to store.
struct MessageRecord {
    std::wstring chatName;
    std::wstring senderName;
    std::wstring senderDisplayName;  // carried along; the store keeps the stored name
    std::wstring body;
    std::wstring chatOwner;  // used only when the chat is new
    ChatUserList members;    // used only when the chat is new
    int32_t skypeId = 0;
    double time = 0.0;       // OLE Automation date, local time
    uint32_t type = 0;       // MessageType
};

// Messages.type as the writers store it.
enum MessageType : uint32_t {
    MessageTypeImported = 0,
    MessageTypeMessage = 2,
    MessageTypeFirstMessage = 3,
    MessageTypeCall = 8,
    MessageTypeFirstCall = 9,
};

// The chat to create for a call.
struct NewChatRecord {
    ChatUserList members;
    std::wstring owner;
    double time = 0.0;  // OLE Automation date of the call
};

struct UserInfo {
    std::wstring name;
    std::wstring displayName;
    int64_t id = -1;
};
using UserList = std::vector<UserInfo>;

// HistoryRow::kind bits and HistoryRow::direction values.
enum HistoryRowKind : int32_t {
    HistoryRowFirstOfChat = 1,
    HistoryRowMessage = 2,
    HistoryRowCall = 8,
};
enum HistoryRowDirection : int32_t {
    DirectionOutgoing = 0,
    DirectionIncoming = 1,
    DirectionBySender = 2,
};

struct HistoryRow {
    std::wstring body;
    std::wstring senderName;
    int64_t time = 0;  // seconds since 1970
    int64_t chatId = -1;
    int64_t messageId = -1;
    int32_t skypeId = 0;
    int32_t kind = HistoryRowMessage;
    int32_t direction = DirectionBySender;
};

using HistoryRows = std::vector<HistoryRow>;
using TextList = std::vector<std::wstring>;
using ChatIdList = std::vector<int64_t>;
using RecentUsersMap = std::map<int32_t, UserList>;     // whole days ago -> users
using ChatUsersMap = std::map<int64_t, TextList>;       // chat id -> member handles
using ChatDatesMap = std::map<int64_t, int64_t>;        // chat id -> seconds since 1970
using NamedValuesMap = std::map<std::wstring, int64_t>;  // chat name or handle -> value

// The exports, under their undecorated names. The X-macro gives the core one
// list to bind by name and the store one list to define.
#define CONVOLOG_STORE_EXPORTS(X)                                                                      \
    X(int, InitDB, (const std::wstring* path, const std::wstring* sqliteFolder, bool skipUpgrade))   \
    X(int, CreateDB, (const std::wstring* path, const std::wstring* sqliteFolder))                    \
    X(int, CloseDB, ())                                                                               \
    X(int, IsBaseEmpty, ())                                                                           \
    X(int, BeginTransaction, ())                                                                      \
    X(int, EndTransaction, ())                                                                        \
    X(int, Commit, ())                                                                                \
    X(int, RollBack, ())                                                                              \
    X(int64_t, InsertMessage, (const MessageRecord* record))                                          \
    X(int64_t, InsertCallEvent, (void* unused))                                                       \
    X(int64_t, CreateNewChat, (const NewChatRecord* record))                                          \
    X(void, AddUsers, (const UserList* users))                                                        \
    X(int, AddChatUsers, (const std::wstring* chatName, IUserCollection* users))                      \
    X(int64_t, DeleteMessage, (int64_t messageId, int unused))                                        \
    X(int, DeleteChat, (const std::wstring* chatId))                                                  \
    X(int, UpdateAllUsersLastMessageTime, ())                                                         \
    X(const HistoryRows*, GetHistoryByName, (const std::wstring* text, int unused1, int unused2))     \
    X(const HistoryRows*, GetHistoryByChatsId, (const std::wstring* chatId, int unused1, int unused2)) \
    X(const HistoryRows*, GetHistoryByChatsIdFromMsgNumber,                                           \
      (const std::wstring* chatId, int unused, int64_t n))                                            \
    X(const ChatIdList*, GetChatsId, (const TextList* handles))                                       \
    X(int64_t, GetChatIdByName, (const std::wstring* text))                                           \
    X(const std::wstring*, GetChatNameById, (int64_t chatId))                                         \
    X(bool, ConversationExists, (const std::wstring* chatName))                                       \
    X(int64_t, GetChatDate, (const std::wstring* chatId))                                             \
    X(const ChatDatesMap*, GetAllChatDates, ())                                                       \
    X(const TextList*, GetChatUsers, (const std::wstring* chatId))                                    \
    X(const ChatUsersMap*, GetAllChatUsers, (const std::wstring* handle))                             \
    X(int64_t, GetChatMessagesCountById, (const std::wstring* chatId))                                \
    X(const NamedValuesMap*, GetAllChatsInfoForImport, ())                                            \
    X(const TextList*, GetSessionsDates, (const std::wstring* text, int unused1, int unused2))        \
    X(int64_t, GetLatestChatIdForUser, (int64_t userId))                                              \
    X(int64_t, GetLatestChatIdForUserByName, (const std::wstring* handle))                            \
    X(int64_t, GetChatIdForCallEvent, (const ChatUserList* participants))                             \
    X(int64_t, GetChatIdForCallByTime, (const ChatUserList* participants, double time))               \
    X(int64_t, GetMessageDate, (const std::wstring* messageId))                                       \
    X(const UserInfo*, GetUserInfo, (const std::wstring* handle))                                     \
    X(const UserList*, GetUsersNames, ())                                                             \
    X(const UserList*, GetConversationUsers, (int unused))                                            \
    X(int64_t, GetUserLastContactTimestamp, (const std::wstring* handle))                             \
    X(const NamedValuesMap*, GetAllUserLastContactTimestamps, ())                                     \
    X(const RecentUsersMap*, GetRecentGroupsUsers, ())

// Pointer types for binding an export by name: InitDB_t, CreateDB_t, ...
#define CONVOLOG_STORE_POINTER_TYPE(ret, name, args) using name##_t = ret(WINAPI*) args;
CONVOLOG_STORE_EXPORTS(CONVOLOG_STORE_POINTER_TYPE)
#undef CONVOLOG_STORE_POINTER_TYPE

#ifdef CONVOLOG_STORE_DECLARE_EXPORTS
#define CONVOLOG_STORE_DECLARATION(ret, name, args) extern "C" ret WINAPI name args;
CONVOLOG_STORE_EXPORTS(CONVOLOG_STORE_DECLARATION)
#undef CONVOLOG_STORE_DECLARATION
#endif
