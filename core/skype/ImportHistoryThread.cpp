#include "skype/ImportHistoryThread.h"

#include "skype/ComUsers.h"
#include "skype/CreateSkypeObject.h"
#include "skype/SkypeFailures.h"
#include "storebinding/StoreTransaction.h"
#include "storebinding/StoreWrappers.h"
#include "util/ComApartment.h"
#include "util/Logging.h"

#include "ConvologStore.h"

#include <stdexcept>

namespace {

constexpr ULONGLONG kMessageReportIntervalMs = 40;

class HistoryImport {
public:
    explicit HistoryImport(ImportThreadParams& params) : m_params(params) {}

    // False, with the reason in the parameters, when Skype could not be read.
    bool Attach();
    void ImportChats();

private:
    void ImportChat(long chat);
    bool CancelRequested() const;
    MessageRecord ReadMessage(IChatMessage* message, const std::wstring& chatName, const ChatUserList& members) const;
    void Report(ImportMessage message, long chat, long done, long total) const;

    ImportThreadParams& m_params;
    ISkypePtr m_skype;
    IChatCollectionPtr m_chats;
    long m_chatCount = 0;
    std::wstring m_ownHandle;
    NamedValuesMap m_storedCounts;
    bool m_cancelled = false;
    mutable ULONGLONG m_lastMessageReport = 0;
};

bool HistoryImport::Attach()
{
    try {
        m_skype = CreateSkypeObject();
        if (!m_skype)
            throw std::runtime_error("The Skype object cannot be created");
        m_skype->Attach(8, false);
        m_ownHandle = BstrToWString(m_skype->GetCurrentUser()->GetHandle());
        m_chats = m_skype->GetChats();
        m_chatCount = m_chats->GetCount();
        return true;
    } catch (const _com_error& error) {
        LogComError(error);
        m_params.failure = ComErrorText(error);
    } catch (const std::exception& error) {
        LogException(error);
        m_params.failure = std::wstring(error.what(), error.what() + strlen(error.what()));
    }
    if (m_params.failure.empty())
        m_params.failure = L"Error";
    return false;
}

void HistoryImport::ImportChats()
{
    PostMessageW(m_params.dialog, UM_IMPORT_CHATS_READ, 0, 0);
    m_storedCounts = DBGetAllChatsInfoForImport();
    {
        // Live recording goes on meanwhile: its writes land in this transaction.
        StoreTransaction transaction;
        for (long chat = 1; chat <= m_chatCount && !m_cancelled; ++chat)
            RunLogged([&] { ImportChat(chat); });
    }
    DBUpdateAllUsersLastMessageTime();
}

void HistoryImport::ImportChat(long chat)
{
    IChatPtr skypeChat = m_chats->GetItem(chat);
    IChatMessageCollectionPtr messages = skypeChat->GetMessages();
    const long count = messages->GetCount();
    const std::wstring name = BstrToWString(skypeChat->GetName());
    IUserCollectionPtr members = skypeChat->GetMembers();

    // A chat that holds as many messages under its plain name as Skype has is taken as imported already.
    auto stored = m_storedCounts.find(name);
    if (stored != m_storedCounts.end() && stored->second == static_cast<int64_t>(count))
        return;

    // The member collection was taken once, at the chat's start: its pairs are the same for every message.
    const ChatUserList memberPairs = CollectUserNamePairs(members);
    long done = 0;
    for (long index = 1; index <= count; ++index) {
        if (CancelRequested()) {
            m_cancelled = true;
            break;
        }
        try {
            MessageRecord record = ReadMessage(messages->GetItem(index), name, memberPairs);
            if (!record.body.empty())
                DBInsertMessage(&record);
        } catch (const _com_error&) {
            // A message that cannot be read is left out; the rest of the chat goes on.
        }
        done = index;
        Report(UM_IMPORT_MESSAGE_DONE, chat, done, count);
    }
    Report(UM_IMPORT_CHAT_DONE, chat, done, count);
}

// A flag rather than a look into the thread's queue: under Wine every look
// is a call to the server, once per message.
bool HistoryImport::CancelRequested() const
{
    return m_params.cancelRequested;
}

MessageRecord HistoryImport::ReadMessage(IChatMessage* message, const std::wstring& chatName,
                                         const ChatUserList& members) const
{
    MessageRecord record;
    record.chatName = chatName;
    record.senderName = BstrToWString(message->GetFromHandle());
    record.body = BstrToWString(message->GetBody());
    record.skypeId = message->GetId();
    record.time = message->GetTimestamp();
    record.senderDisplayName = BstrToWString(message->GetFromDisplayName());
    if (record.senderDisplayName.empty())
        record.senderDisplayName = record.senderName;
    record.chatOwner = m_ownHandle;
    record.members = members;
    record.type = MessageTypeImported;
    return record;
}

// A message-done report is left out while the previous one still waits or
// came less than a screen refresh ago, so the dialog's queue never fills and
// the reports cost the import nothing; chat-done reports always go.
void HistoryImport::Report(ImportMessage message, long chat, long done, long total) const
{
    if (message == UM_IMPORT_MESSAGE_DONE) {
        const ULONGLONG now = GetTickCount64();
        if (now - m_lastMessageReport < kMessageReportIntervalMs || m_params.messageReportPending.exchange(true))
            return;
        m_lastMessageReport = now;
    }
    PostMessageW(m_params.dialog, message, PackProgress(chat, m_chatCount), PackProgress(done, total));
}

}  // namespace

DWORD ImportHistoryThread(ImportThreadParams* params)
{
    bool attached = false;
    {
        ComApartment apartment;
        HistoryImport import(*params);
        attached = import.Attach();
        if (attached)
            import.ImportChats();
    }
    PostMessageW(params->dialog, UM_IMPORT_FINISHED, attached ? 0 : 1, 0);
    return 1;
}
