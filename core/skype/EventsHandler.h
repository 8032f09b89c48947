// The plugin object's listener for Skype's events: a thin sink whose handlers
// write their trace line and hand the event to the plain class that does the
// work (MessageRecorder, CallRecorder, HistoryOpener, the contact directory).
// It owns what the recording and the history window share: the contact
// directory, the history cache, the allow-history list and the history
// thread's parameter record. Everything here runs on the event thread.
#pragma once

#include "settings/UserPaths.h"
#include "skype/HistoryBrowserMakers.h"
#include "skype/HistoryThreadParams.h"

#include "ConvologStore.h"
#include "SkypeApi.h"
#include "atlcom.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AllowHistoryList;
class CallRecorder;
class HistoryOpener;
class HistoryRecorder;
class MessageRecorder;
class SkypeInfo;

class EventsHandler : public ATL::IDispEventSimpleImpl<111, EventsHandler, &__uuidof(_ISkypeEvents)> {
public:
    // Called when Skype is available again, so that the plugin object attaches
    // and sets itself up again.
    using Logon = std::function<void()>;

    // Loads the contact directory, the cache that makers makes and the allow
    // list, then listens to the Skype object's events. A failing Skype call
    // reaches the caller.
    EventsHandler(ISkype* skype, const std::wstring& ownHandle, const UserPaths& paths,
                  const HistoryBrowserMakers& makers, Logon logon);
    ~EventsHandler();
    EventsHandler(const EventsHandler&) = delete;
    EventsHandler& operator=(const EventsHandler&) = delete;

    BEGIN_SINK_MAP(EventsHandler)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventMessageStatus, &EventsHandler::MessageStatus,
                        &kObjectAndLong)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventPluginMenuItemClicked,
                        &EventsHandler::PluginMenuItemClicked, &kMenuItemClicked)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventUserStatus, &EventsHandler::UserStatus, &kLong)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventUserAuthorizationRequestReceived,
                        &EventsHandler::UserAuthorizationRequestReceived, &kObject)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventConnectionStatus, &EventsHandler::ConnectionStatus,
                        &kLong)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventAttachmentStatus, &EventsHandler::AttachmentStatus,
                        &kLong)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventOnlineStatus, &EventsHandler::OnlineStatus,
                        &kObjectAndLong)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventChatMembersChanged,
                        &EventsHandler::ChatMembersChanged, &kTwoObjects)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventFileTransferStatus,
                        &EventsHandler::FileTransferStatusChanged, &kObjectAndLong)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventCallStatus, &EventsHandler::CallStatus,
                        &kObjectAndLong)
    END_SINK_MAP()

    void __stdcall MessageStatus(IChatMessage* message, long status);
    void __stdcall PluginMenuItemClicked(IPluginMenuItem* item, IUserCollection* users, long context, BSTR contextId);
    void __stdcall UserStatus(long status);
    void __stdcall UserAuthorizationRequestReceived(IUser* user);
    void __stdcall ConnectionStatus(long status);
    void __stdcall AttachmentStatus(long status);
    void __stdcall OnlineStatus(IUser* user, long status);
    void __stdcall ChatMembersChanged(IChat* chat, IUserCollection* users);
    void __stdcall FileTransferStatusChanged(IDispatch* transfer, long status);
    void __stdcall CallStatus(ICall* call, long status);

    // Fills the history thread's parameter record for these contacts (empty:
    // all contacts); the history window's thread starts from it.
    void OpenHistory(std::vector<std::wstring> names);
    void SetOwnHandle(const std::wstring& handle);
    // Closes the history window, or its import question, and waits for its thread.
    void CloseHistoryWindow();
    // Offers to switch on Skype's "Automatic start Extras Manager" when
    // Skype's config.xml says it is off (hosted mode, once).
    void CheckSkypeOptions();

    // Stores one record and feeds the cache with what the store made of it.
    // A record the store refused goes no further.
    void LogMessage(MessageRecord record, std::vector<std::wstring> handles, bool existed, int direction);

    bool IsAdvised() const { return m_advised; }
    const HistoryThreadParams& threadParams() const;
    // Null when the plugin object was given no cache maker.
    IHistoryCache* historyCache() const { return m_historyCache.get(); }

private:
    static const ATL::_ATL_FUNC_INFO kLong;
    static const ATL::_ATL_FUNC_INFO kObject;
    static const ATL::_ATL_FUNC_INFO kObjectAndLong;
    static const ATL::_ATL_FUNC_INFO kTwoObjects;
    static const ATL::_ATL_FUNC_INFO kMenuItemClicked;

    void ReloadContacts();

    Logon m_logon;
    UserPaths m_paths;
    ISkypePtr m_skype;
    bool m_advised = false;
    std::wstring m_ownHandle;
    std::unique_ptr<SkypeInfo> m_skypeInfo;
    std::unique_ptr<IHistoryCache> m_historyCache;
    std::unique_ptr<AllowHistoryList> m_allowHistory;
    std::unique_ptr<HistoryRecorder> m_recorder;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<CallRecorder> m_calls;
    std::unique_ptr<HistoryOpener> m_opener;
};
