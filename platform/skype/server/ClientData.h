// What the simulated client knows: plain records, copied out to the COM
// objects under the client's lock.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <set>
#include <string>
#include <vector>

namespace SkypeServer {

struct UserData {
    std::wstring handle;
    std::wstring fullName;
    std::wstring displayName;
};

struct GroupData {
    long type = 0;
    std::wstring displayName;
    std::vector<std::wstring> handles;
};

struct MessageData {
    long id = 0;
    DATE time = 0;
    std::wstring fromHandle;
    std::wstring fromDisplayName;
    long type = 0;
    std::wstring body;
};

struct ChatData {
    std::wstring name;
    std::vector<std::wstring> memberHandles;
    std::vector<MessageData> messages;
    // The ids of messages, so that adding one stays cheap in a long history.
    std::set<long> messageIds;
};

struct CallData {
    long id = 0;
    DATE time = 0;
    std::wstring partnerHandle;
    std::wstring partnerDisplayName;
    long conferenceId = 0;
    long type = 0;
    long duration = 0;
    std::vector<std::wstring> participantHandles;
};

struct ConferenceData {
    long id = 0;
    std::vector<CallData> calls;
};

struct MenuItemData {
    std::wstring id;
    std::wstring context;
    std::wstring caption;
};

}  // namespace SkypeServer
