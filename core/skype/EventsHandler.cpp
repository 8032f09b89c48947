#include "skype/EventsHandler.h"

#include "settings/AllowHistoryList.h"
#include "skype/CallRecorder.h"
#include "skype/ComUsers.h"
#include "skype/HistoryOpener.h"
#include "skype/HistoryRecorder.h"
#include "skype/IRecordingListener.h"
#include "skype/MessageRecorder.h"
#include "skype/SkypeFailures.h"
#include "skype/SkypeInfo.h"
#include "skype/SkypeOptionsCheck.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StoreWrappers.h"
#include "util/Logging.h"

// IDispEventSimpleImpl reads no type library, so these records are its only knowledge of the
// handlers' signatures. Argument count, types and order must match the methods named in the sink
// map, or the calls get wrong arguments.
const ATL::_ATL_FUNC_INFO EventsHandler::kLong = {CC_STDCALL, VT_EMPTY, 1, {VT_I4}};
const ATL::_ATL_FUNC_INFO EventsHandler::kObject = {CC_STDCALL, VT_EMPTY, 1, {VT_DISPATCH}};
const ATL::_ATL_FUNC_INFO EventsHandler::kObjectAndLong = {CC_STDCALL, VT_EMPTY, 2, {VT_DISPATCH, VT_I4}};
const ATL::_ATL_FUNC_INFO EventsHandler::kTwoObjects = {CC_STDCALL, VT_EMPTY, 2, {VT_DISPATCH, VT_DISPATCH}};
const ATL::_ATL_FUNC_INFO EventsHandler::kMenuItemClicked = {CC_STDCALL, VT_EMPTY, 4,
                                                             {VT_DISPATCH, VT_DISPATCH, VT_I4, VT_BSTR}};

EventsHandler::EventsHandler(ISkype* skype, const std::wstring& ownHandle, const UserPaths& paths,
                             const HistoryBrowserMakers& makers, Logon logon)
    : m_logon(std::move(logon)), m_paths(paths), m_skype(skype), m_ownHandle(ownHandle)
{
    TRACE_METHOD("EventsHandler::EventsHandler");
    m_skypeInfo = std::make_unique<SkypeInfo>(m_skype);
    if (makers.makeCache)
        m_historyCache = makers.makeCache(m_skypeInfo.get());
    m_allowHistory = std::make_unique<AllowHistoryList>(m_skypeInfo.get());
    m_recorder = std::make_unique<HistoryRecorder>(*m_skypeInfo);
    if (m_historyCache)
        m_recorder->AddListener(*m_historyCache);
    m_messages = std::make_unique<MessageRecorder>(*m_skypeInfo, *m_allowHistory, *m_recorder);
    m_calls = std::make_unique<CallRecorder>(m_skype, *m_skypeInfo, *m_recorder);
    m_opener = std::make_unique<HistoryOpener>(m_skypeInfo.get(), m_historyCache.get(), m_allowHistory.get(),
                                               makers.makeWindow);
    if (HistoryWindowControl* window = m_opener->window())
        m_recorder->AddListener(*window);
    m_advised = SUCCEEDED(DispEventAdvise(m_skype));
}

EventsHandler::~EventsHandler()
{
    TRACE_METHOD("EventsHandler::~EventsHandler");
    // The window's thread works with the cache and the other members, so it has to end before they
    // are destroyed.
    CloseHistoryWindow();
    if (m_advised && SUCCEEDED(DispEventUnadvise(m_skype)))
        m_advised = false;
}

const HistoryThreadParams& EventsHandler::threadParams() const
{
    // The record belongs to the opener, so the reference is good only as long as this handler
    // lives.
    return m_opener->params();
}

void EventsHandler::MessageStatus(IChatMessage* message, long status)
{
    TRACE_METHOD("EventsHandler::MessageStatus");
    RunLogged([&] { m_messages->Record(message, status, m_ownHandle); });
}

void EventsHandler::LogMessage(MessageRecord record, std::vector<std::wstring> handles, bool existed, int direction)
{
    m_recorder->Store(std::move(record), handles, existed, direction);
}

void EventsHandler::PluginMenuItemClicked(IPluginMenuItem* item, IUserCollection* users, long context,
                                          BSTR contextId)
{
    TRACE_METHOD("EventsHandler::PluginMenuItemClicked");
    // The handles are read inside RunLogged, so that this step is covered as well as the opening.
    RunLogged([&] { OpenHistory(SkypeInfo::CollectHandles(users)); });
}

void EventsHandler::OpenHistory(std::vector<std::wstring> names)
{
    TRACE_METHOD("EventsHandler::OpenHistory");
    m_opener->Open(std::move(names), m_ownHandle);
}

void EventsHandler::CloseHistoryWindow()
{
    m_opener->Close();
}

void EventsHandler::SetOwnHandle(const std::wstring& handle)
{
    // The recorders get the handle with each event and keep no copy of their own here, so a change
    // counts from the next message, call or opened window.
    m_ownHandle = handle;
}

void EventsHandler::UserStatus(long status)
{
    TRACE_METHOD("EventsHandler::UserStatus");
}

void EventsHandler::UserAuthorizationRequestReceived(IUser* user)
{
    TRACE_METHOD("EventsHandler::UserAuthorizationRequestReceived");
    RunLogged([&] {
        ReloadContacts();
        m_opener->ReloadUserList();
    });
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
            // The window goes before the cache it shows is emptied.
            CloseHistoryWindow();
            if (m_historyCache)
                m_historyCache->StoreUnloading();
            UnLoadConvologStore();
        } catch (...) {
            TRACE_METHOD("EventsHandler::AttachmentStatus");
            RunLogged([] { UnLoadConvologStore(); });
        }
    } else if (status == skypeAttachAvailable) {
        RunLogged([&] {
            if (m_logon)
                m_logon();
            m_skypeInfo->LoadNames();
            if (m_historyCache)
                m_historyCache->StoreReloaded();
        });
    }
}

void EventsHandler::OnlineStatus(IUser* user, long status)
{
    TRACE_METHOD("EventsHandler::OnlineStatus");
    // Any user's change reloads the whole directory; neither the user nor the status is looked at.
    RunLogged([&] { ReloadContacts(); });
}

void EventsHandler::ReloadContacts()
{
    m_skypeInfo->LoadNames();
}

void EventsHandler::ChatMembersChanged(IChat* chat, IUserCollection* users)
{
    TRACE_METHOD("EventsHandler::ChatMembersChanged");
    RunLogged([&] {
        std::wstring chatName = BstrToWString(chat->GetName());
        // The store is given the chat's name and Skype's own collection; the contact directory is
        // not reloaded here.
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
    // Logged ahead of the test, so the log shows every status a call passes through, though only
    // an end status is recorded.
    LogWPrintf(L"Status: %d", static_cast<int>(status));
    if (!CallRecorder::IsCallEndStatus(status))
        return;
    RunLogged([&] { m_calls->Record(call, status, m_ownHandle); });
}

void EventsHandler::CheckSkypeOptions()
{
    TRACE_METHOD("EventsHandler::CheckSkypeOptions");
    // Runs outside RunLogged, unlike the working event handlers, so a failure that the check lets
    // out reaches the caller.
    CheckAutomaticStart(m_skype, m_paths.skypeConfigFile);
}
