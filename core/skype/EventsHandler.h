// The plugin object's listener for Skype's events, and the owner of what the
// recording and the history window share: the contact directory, the history
// cache, the allow-history list and the history thread's parameter record.
// Everything here runs on the event thread.
#pragma once

#include "settings/UserPaths.h"
#include "skype/HistoryThreadParams.h"
#include "skype/MessageFilter.h"

#include "ConvologStore.h"
#include "SkypeApi.h"
#include "atlcom.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class SkypeInfo;
class HistoryCache;
class AllowHistoryList;

class EventsHandler : public ATL::IDispEventSimpleImpl<111, EventsHandler, &__uuidof(_ISkypeEvents)> {
public:
    // Loads the contact directory, the cache and the allow list, then listens
    // to the Skype object's events. A failing Skype call reaches the caller.
    EventsHandler(ISkype* skype, const std::wstring& ownHandle, const UserPaths& paths);
    ~EventsHandler();
    EventsHandler(const EventsHandler&) = delete;
    EventsHandler& operator=(const EventsHandler&) = delete;

    BEGIN_SINK_MAP(EventsHandler)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), 11, &EventsHandler::MessageStatus, &kObjectAndLong)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), 33, &EventsHandler::PluginMenuItemClicked, &kMenuItemClicked)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), 6, &EventsHandler::UserStatus, &kLong)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), 44, &EventsHandler::UserAuthorizationRequestReceived, &kObject)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), 5, &EventsHandler::ConnectionStatus, &kLong)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), 4, &EventsHandler::AttachmentStatus, &kLong)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), 7, &EventsHandler::OnlineStatus, &kObjectAndLong)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), 37, &EventsHandler::ChatMembersChanged, &kTwoObjects)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), 35, &EventsHandler::FileTransferStatusChanged, &kObjectAndLong)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), 8, &EventsHandler::CallStatus, &kObjectAndLong)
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
    // Offers to switch on Skype's "Automatic start Extras Manager" when
    // Skype's config.xml says it is off (hosted mode, once).
    void CheckSkypeOptions();

    // Stores one record and feeds the cache with what the store made of it.
    // A record the store refused goes no further.
    void LogMessage(MessageRecord record, std::vector<std::wstring> handles, bool existed, int direction);

    bool IsAdvised() const { return m_advised; }
    const HistoryThreadParams& threadParams() const { return *m_threadParams; }
    HistoryCache* historyCache() const { return m_historyCache.get(); }

private:
    static const ATL::_ATL_FUNC_INFO kLong;
    static const ATL::_ATL_FUNC_INFO kObject;
    static const ATL::_ATL_FUNC_INFO kObjectAndLong;
    static const ATL::_ATL_FUNC_INFO kTwoObjects;
    static const ATL::_ATL_FUNC_INFO kMenuItemClicked;

    void RecordMessage(IChatMessage* message, long status);
    void RecordCall(ICall* call, long status);
    ChatUserList CollectCallParticipants(ICall* call);
    void AppendConferenceParticipants(long conferenceId, ChatUserList& participants);
    void ReloadContacts();

    UserPaths m_paths;
    ISkypePtr m_skype;
    bool m_advised = false;
    std::wstring m_ownHandle;
    std::unique_ptr<SkypeInfo> m_skypeInfo;
    std::unique_ptr<HistoryThreadParams> m_threadParams;
    MessageFilter m_messageFilter;
    std::unique_ptr<HistoryCache> m_historyCache;
    std::unique_ptr<AllowHistoryList> m_allowHistory;
};
