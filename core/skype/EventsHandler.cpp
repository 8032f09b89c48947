#include "skype/EventsHandler.h"

#include "grid/HistoryCache.h"
#include "plugin/ConvologCore.h"
#include "settings/AllowHistoryList.h"
#include "skype/AutomaticStartDialog.h"
#include "skype/CallRecord.h"
#include "skype/ComUsers.h"
#include "skype/ConfigTag.h"
#include "skype/SkypeCommand.h"
#include "skype/SkypeFailures.h"
#include "skype/SkypeInfo.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StorePaths.h"
#include "storebinding/StoreWrappers.h"
#include "util/LocalTime.h"
#include "util/Logging.h"
#include "util/TextConversions.h"

#include <cstdio>

const ATL::_ATL_FUNC_INFO EventsHandler::kLong = {CC_STDCALL, VT_EMPTY, 1, {VT_I4}};
const ATL::_ATL_FUNC_INFO EventsHandler::kObject = {CC_STDCALL, VT_EMPTY, 1, {VT_DISPATCH}};
const ATL::_ATL_FUNC_INFO EventsHandler::kObjectAndLong = {CC_STDCALL, VT_EMPTY, 2, {VT_DISPATCH, VT_I4}};
const ATL::_ATL_FUNC_INFO EventsHandler::kTwoObjects = {CC_STDCALL, VT_EMPTY, 2, {VT_DISPATCH, VT_DISPATCH}};
const ATL::_ATL_FUNC_INFO EventsHandler::kMenuItemClicked = {CC_STDCALL, VT_EMPTY, 4,
                                                             {VT_DISPATCH, VT_DISPATCH, VT_I4, VT_BSTR}};

namespace {

bool IsCallEndStatus(long status)
{
    return status == 3 || (status >= 7 && status <= 11);
}

ChatUser DirectoryUser(const std::wstring& handle, SkypeInfo& contacts)
{
    return ChatUser{handle, contacts.GetUserName(handle)};
}

}  // namespace

EventsHandler::EventsHandler(ISkype* skype, const std::wstring& ownHandle, const UserPaths& paths)
    : m_paths(paths), m_ownHandle(ownHandle)
{
    TRACE_METHOD("EventsHandler::EventsHandler");
    m_skype = skype;
    m_skypeInfo = std::make_unique<SkypeInfo>(m_skype);
    m_threadParams = std::make_unique<HistoryThreadParams>();
    m_historyCache = std::make_unique<HistoryCache>(m_skypeInfo.get());
    m_allowHistory = std::make_unique<AllowHistoryList>(m_skypeInfo.get());
    m_advised = SUCCEEDED(DispEventAdvise(m_skype));
}

EventsHandler::~EventsHandler()
{
    TRACE_METHOD("EventsHandler::~EventsHandler");
    if (m_advised && SUCCEEDED(DispEventUnadvise(m_skype)))
        m_advised = false;
    m_allowHistory.reset();
    m_skypeInfo.reset();
    m_threadParams.reset();
    m_historyCache.reset();
}

void EventsHandler::MessageStatus(IChatMessage* message, long status)
{
    TRACE_METHOD("EventsHandler::MessageStatus");
    if (!m_skypeInfo || !m_historyCache || !m_allowHistory)
        return;
    RunLogged([&] { RecordMessage(message, status); });
}

void EventsHandler::RecordMessage(IChatMessage* message, long status)
{
    LogWPrintf(L"Mesage type: %d", static_cast<int>(message->GetType()));

    std::wstring chatKey = ToWString(message->GetChatName()) + TodayAsYYYYMMDD();
    std::wstring sender = ToWString(message->GetFromHandle());
    std::wstring body = ToWString(message->GetBody());
    long messageId = message->GetId();
    IChatPtr chat = message->GetChat();
    IUserCollectionPtr members = chat->GetMembers();
    std::vector<std::wstring> memberHandles = SkypeInfo::CollectHandles(members);
    DATE time = message->GetTimestamp();

    auto isAllowed = [this](const std::wstring& handle) { return m_allowHistory->IsAllowed(handle); };
    if (!MessageFilter::PassesMembers(memberHandles, m_ownHandle, isAllowed))
        return;

    if (m_messageFilter.ShouldRecord(messageId, status, body)) {
        bool exists = DBConversationExists(&chatKey);
        MessageRecord record;
        record.chatName = chatKey;
        record.senderName = sender;
        record.senderDisplayName = m_skypeInfo->GetUserName(sender);
        record.body = body;
        record.chatOwner = m_ownHandle;
        record.members = CollectUserNamePairs(members);
        record.skypeId = messageId;
        record.time = time;
        record.type = exists ? MessageTypeMessage : MessageTypeFirstMessage;
        LogMessage(std::move(record), std::move(memberHandles), exists, DirectionBySender);
    }
    m_messageFilter.Remember(messageId, status);
}

void EventsHandler::LogMessage(MessageRecord record, std::vector<std::wstring> handles, bool existed, int direction)
{
    int64_t messageId = DBInsertMessage(&record);
    if (messageId < 0) {
        LogWPrintf(L"Message of chat '%ls' was not stored", record.chatName.c_str());
        return;
    }
    std::wstring messageIdText = Int64ToWString(messageId);
    HistoryRow row;
    row.body = record.body;
    row.senderName = record.senderName;
    row.time = DBGetMessageDate(&messageIdText);
    row.chatId = DBGetChatIdByName(&record.chatName);  // asked once: a new chat's caption needs it too
    row.messageId = messageId;
    row.skypeId = record.skypeId;
    row.kind = static_cast<int32_t>(record.type);
    row.direction = direction;

    if (!existed) {
        if (m_skypeInfo)
            m_skypeInfo->LoadNames();
        m_historyCache->SetChatUsers(handles, row.chatId);
        m_historyCache->FinishLoading();
    }
    m_historyCache->AddMessage(row);
}

void EventsHandler::PluginMenuItemClicked(IPluginMenuItem* item, IUserCollection* users, long context,
                                          BSTR contextId)
{
    TRACE_METHOD("EventsHandler::PluginMenuItemClicked");
    RunLogged([&] { OpenHistory(SkypeInfo::CollectHandles(users)); });
}

void EventsHandler::OpenHistory(std::vector<std::wstring> names)
{
    TRACE_METHOD("EventsHandler::OpenHistory");
    if (!m_skypeInfo || !m_threadParams || !m_historyCache || !m_allowHistory)
        return;
    HistoryThreadParams& params = *m_threadParams;
    params.dbPath = GetDBPath();
    params.storeLibraryPath = GetDBLibPath();
    params.sqliteFolder = GetSQLitePath();
    params.ownHandle = m_ownHandle;
    params.contacts = m_skypeInfo.get();
    params.cache = m_historyCache.get();
    params.names = std::move(names);
    params.allowList = m_allowHistory.get();
}

void EventsHandler::SetOwnHandle(const std::wstring& handle)
{
    m_ownHandle = handle;
}

void EventsHandler::UserStatus(long status)
{
    TRACE_METHOD("EventsHandler::UserStatus");
}

void EventsHandler::UserAuthorizationRequestReceived(IUser* user)
{
    TRACE_METHOD("EventsHandler::UserAuthorizationRequestReceived");
    RunLogged([&] { ReloadContacts(); });
}

void EventsHandler::ConnectionStatus(long status)
{
    TRACE_METHOD("EventsHandler::ConnectionStatus");
}

void EventsHandler::AttachmentStatus(long status)
{
    TRACE_METHOD("EventsHandler::AttachmentStatus");
    if (status == skypeAttachNotAvailable) {
        try {
            if (m_historyCache)
                m_historyCache->Clear();
            UnLoadConvologStore();
        } catch (...) {
            TRACE_METHOD("EventsHandler::AttachmentStatus");
            RunLogged([] { UnLoadConvologStore(); });
        }
    } else if (status == skypeAttachAvailable) {
        RunLogged([&] {
            if (g_plugin)
                g_plugin->OnLogon();
            if (m_skypeInfo) {
                m_skypeInfo->LoadNames();
                m_historyCache->ReloadDatesAndParticipants();
            }
        });
    }
}

void EventsHandler::OnlineStatus(IUser* user, long status)
{
    TRACE_METHOD("EventsHandler::OnlineStatus");
    RunLogged([&] { ReloadContacts(); });
}

void EventsHandler::ReloadContacts()
{
    if (m_skypeInfo)
        m_skypeInfo->LoadNames();
}

void EventsHandler::ChatMembersChanged(IChat* chat, IUserCollection* users)
{
    TRACE_METHOD("EventsHandler::ChatMembersChanged");
    RunLogged([&] {
        std::wstring chatName = ToWString(chat->GetName());
        DBAddChatUsers(&chatName, users);
    });
}

void EventsHandler::FileTransferStatusChanged(IDispatch* transfer, long status)
{
    TRACE_METHOD("EventsHandler::FileTransferStatusChanged");
}

void EventsHandler::CallStatus(ICall* call, long status)
{
    TRACE_METHOD("EventsHandler::CallStatus");
    LogWPrintf(L"Status: %d", static_cast<int>(status));
    if (!IsCallEndStatus(status) || !m_skypeInfo || !m_historyCache)
        return;
    RunLogged([&] { RecordCall(call, status); });
}

void EventsHandler::RecordCall(ICall* call, long status)
{
    bool incoming = IsIncomingCall(call);
    MessageRecord record;
    FillCallRecord(status, record, m_ownHandle, m_skypeInfo->GetUserName(m_ownHandle), call, incoming);

    ChatUserList participants = CollectCallParticipants(call);
    NewChatRecord newChat;
    newChat.members = participants;
    newChat.owner = m_ownHandle;
    newChat.time = record.time;

    int64_t chatId = DBGetChatIdForCallEvent(&participants);
    bool existed = chatId > 0;
    if (!existed) {
        record.type = MessageTypeFirstCall;
        chatId = DBCreateNewChat(&newChat);
    }
    LogWPrintf(L"Chat users : %d", static_cast<int>(participants.size()));
    if (chatId <= 0) {
        LogWPrintf(L"No chat for the call %d; the call was not stored", static_cast<int>(record.skypeId));
        return;
    }

    record.chatName = DBGetChatNameById(chatId);
    TextList chatUsers = DBGetChatUsers(chatId);
    LogMessage(std::move(record), std::move(chatUsers), existed, incoming ? DirectionIncoming : DirectionOutgoing);
}

ChatUserList EventsHandler::CollectCallParticipants(ICall* call)
{
    ChatUserList participants;
    if (IsConferenceCall(call)) {
        AppendConferenceParticipants(call->GetConferenceId(), participants);
        return participants;
    }
    IParticipantCollectionPtr callParticipants = call->GetParticipants();
    for (long i = 1; i <= callParticipants->GetCount(); ++i)
        AddParticipant(participants,
                       DirectoryUser(ToWString(callParticipants->GetItem(i)->GetHandle()), *m_skypeInfo));
    AddParticipant(participants, DirectoryUser(ToWString(m_skype->GetCurrentUserHandle()), *m_skypeInfo));
    AddParticipant(participants, DirectoryUser(ToWString(call->GetPartnerHandle()), *m_skypeInfo));
    return participants;
}

void EventsHandler::AppendConferenceParticipants(long conferenceId, ChatUserList& participants)
{
    IConferenceCollectionPtr conferences = m_skype->GetConferences();
    long count = conferences->GetCount();
    for (long i = 1; i <= count; ++i) {
        IConferencePtr conference = conferences->GetItem(i);
        if (conference->GetId() != conferenceId)
            continue;
        ICallCollectionPtr calls = conference->GetCalls();
        for (long j = 1; j <= calls->GetCount(); ++j) {
            ICallPtr call = calls->GetItem(j);
            AddParticipant(participants, ChatUser{ToWString(call->GetPartnerHandle()),
                                                  ToWString(call->GetPartnerDisplayName())});
        }
    }
    AddParticipant(participants, DirectoryUser(ToWString(m_skype->GetCurrentUserHandle()), *m_skypeInfo));
}

void EventsHandler::CheckSkypeOptions()
{
    TRACE_METHOD("EventsHandler::CheckSkypeOptions");
    std::wstring value;
    ReadConfigTag(L"AutoLoadPM", m_paths.skypeConfigFile, value);
    if (value != L"0")
        return;
    if (AutomaticStartDialog().DoModal() != 1)
        return;
    const std::wstring command = L"OPEN OPTIONS";
    try {
        SendSkypeCommand(m_skype, command);
    } catch (...) {
        wprintf(L"\r\n Send command failed: '%ls' \r\n", command.c_str());
    }
}
