// The import of a large Skype history through the real dialog and worker,
// against the simulated client, beside the store's own InsertMessage loop over
// the same records in one transaction; then the second import of the same
// history, in which every chat is skipped. Needs an X display and the Skype
// stand-in registered (as the tests leave the prefix).
#include "BenchSupport.h"

#include "skype/ImportDialog.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StorePaths.h"
#include "storebinding/StoreTransaction.h"
#include "storebinding/StoreWrappers.h"

#include "SkypeDriver.h"
#include "TestFiles.h"
#include "TestHistory.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Chats times messages gives the 100,000 records that both the import and the store's loop write.
constexpr int kChats = 1000;
constexpr int kMessagesPerChat = 100;
// User 0 is the signed-in one; users 1 to 49 are the contacts.
constexpr int kUsers = 50;

std::wstring UserName(int index)
{
    return L"user." + std::to_wstring(index);
}

std::wstring DisplayName(int index)
{
    return L"User " + std::to_wstring(index);
}

// The owner part repeats every 50 chats, so chats 3 and 53 both begin with "#user.3/"; the number
// after "$chat" is what keeps the names unique.
std::wstring ChatName(int chat)
{
    return L"#" + UserName(chat % kUsers) + L"/$chat" + std::to_wstring(chat) + L";0123456789abcdef";
}

// Chat c has the signed-in user and two others; its messages come from them in turn.
std::vector<int> MembersOf(int chat)
{
    // The two others stay within 1 to 49, so neither is ever user 0, and they are 7 apart modulo
    // 49, so they never coincide. Chat 45 gives {0, 46, 4}: 45 + 7 = 52 wraps to 3, plus 1.
    return {0, 1 + chat % (kUsers - 1), 1 + (chat + 7) % (kUsers - 1)};
}

std::wstring Body(int chat, int index)
{
    return L"Imported message " + std::to_wstring(index) + L" of chat " + std::to_wstring(chat) +
           L", with a line of ordinary chat text in it.";
}

// Each chat owns a block of kMessagesPerChat ids, so ids are unique as long as index stays below
// that count: chat 2, index 5 gives 1000205.
long MessageId(int chat, int index)
{
    return 1000000 + chat * kMessagesPerChat + index;
}

void SetUpClient()
{
    SkypeDriver_Reset();
    SkypeDriver_SetCurrentUser(UserName(0).c_str(), L"", DisplayName(0).c_str());
    for (int user = 1; user < kUsers; ++user)
        SkypeDriver_AddContact(UserName(user).c_str(), L"", DisplayName(user).c_str());
    // These strings own the text that the member lists and messages below point into, so both
    // vectors get their full size first and are not resized afterwards.
    std::vector<std::wstring> names(kUsers), displayNames(kUsers);
    for (int user = 0; user < kUsers; ++user) {
        names[user] = UserName(user);
        displayNames[user] = DisplayName(user);
    }
    for (int chat = 0; chat < kChats; ++chat) {
        std::vector<const wchar_t*> members;
        for (int member : MembersOf(chat))
            members.push_back(names[member].c_str());
        SkypeDriver_AddChat(ChatName(chat).c_str(), members.data(), static_cast<int>(members.size()));
        std::vector<std::wstring> bodies;
        std::vector<SkypeDriverMessage> messages;
        for (int index = 0; index < kMessagesPerChat; ++index)
            bodies.push_back(Body(chat, index));
        // A second loop, because the messages keep pointers into bodies: growing that vector while
        // pointers were being taken could move the strings and leave earlier pointers dangling.
        for (int index = 0; index < kMessagesPerChat; ++index) {
            // The senders rotate through the three members; with 100 messages the signed-in user
            // sends 34 and the others 33 each.
            const int sender = MembersOf(chat)[index % 3];
            // Chats start 1.0 apart and messages 0.001 apart, so the last message of a chat lies
            // 0.099 after its first and no two chats overlap in time.
            messages.push_back(SkypeDriverMessage{MessageId(chat, index), 40000.0 + chat + index / 1000.0,
                                                  names[sender].c_str(), displayNames[sender].c_str(), 4,
                                                  bodies[index].c_str()});
        }
        SkypeDriver_AddStoredMessages(ChatName(chat).c_str(), messages.data(), kMessagesPerChat);
    }
    SkypeDriver_Start();
}

// The records the import makes of the same history.
std::vector<MessageRecord> SameRecords()
{
    std::vector<MessageRecord> records;
    records.reserve(kChats * kMessagesPerChat);
    for (int chat = 0; chat < kChats; ++chat) {
        ChatUserList members;
        for (int member : MembersOf(chat))
            members.push_back({UserName(member), DisplayName(member)});
        for (int index = 0; index < kMessagesPerChat; ++index) {
            const int sender = MembersOf(chat)[index % 3];
            // Chat name, body, time, id and sender follow the same formulas as in SetUpClient. A
            // change to one side must be made to the other, or the two timings no longer cover the
            // same history.
            MessageRecord record = MessageIn(ChatName(chat), members, UserName(sender), Body(chat, index),
                                             40000.0 + chat + index / 1000.0, MessageTypeImported, MessageId(chat, index));
            record.senderDisplayName = DisplayName(sender);
            records.push_back(std::move(record));
        }
    }
    return records;
}

// Any loaded store is let go first and the three paths are set before the library is loaded again,
// so each call switches to the given database. Callers unload it when they are done.
void OpenStore(const std::wstring& path)
{
    UnLoadConvologStore();
    SetDBLibPath(ProgramFolder() + L"ConvologStore.dll");
    SetSQLitePath(ProgramFolder());
    SetDBPath(path);
    LoadConvologStore();
}

double TimeStoreLoop(const std::wstring& path, const std::vector<MessageRecord>& records)
{
    OpenStore(path);
    // The clock starts after the library is loaded and the database opened, so only the writing is
    // timed.
    Stopwatch watch;
    {
        // The inner block destroys the transaction before the clock is read, so the cost of ending
        // it counts too.
        StoreTransaction transaction;
        for (const MessageRecord& record : records)
            DBInsertMessage(&record);
    }
    const double seconds = watch.Seconds();
    UnLoadConvologStore();
    return seconds;
}

// DoModal returns only when the dialog has closed, so the time covers creating the dialog, the
// import and the closing. The store must already be open on the target database.
double TimeImport()
{
    Stopwatch watch;
    ImportDialog dialog;
    dialog.DoModal(nullptr);
    return watch.Seconds();
}

}  // namespace

int main()
{
    CoInitialize(nullptr);
    TempFolder folder;
    SetUpClient();
    const std::vector<MessageRecord> records = SameRecords();
    // The store's loop runs before and after the import; the faster run counts.
    const double storeBefore = TimeStoreLoop(folder.file(L"store-before.db"), records);
    // This database stays open for both imports: the second one skips the chats because the first
    // has just stored them.
    OpenStore(folder.file(L"import.db"));
    const double first = TimeImport();
    const double second = TimeImport();
    UnLoadConvologStore();
    const double storeAfter = TimeStoreLoop(folder.file(L"store-after.db"), records);
    const double store = std::min(storeBefore, storeAfter);
    std::printf("InsertMessage loop: %.3f s before the import, %.3f s after\n", storeBefore, storeAfter);
    SkypeDriver_Reset();
    std::printf("Import of %d messages over %d chats:\n", kChats * kMessagesPerChat, kChats);
    PrintComparison("dialog and worker, first import", first, "InsertMessage loop, one transaction", store);
    std::printf("  aim: within 1.30 times the store's own loop\n");
    PrintComparison("second import (every chat skipped)", second, "first import", first);
    std::printf("  aim: a small fraction of the first\n");
    CoUninitialize();
    return 0;
}
