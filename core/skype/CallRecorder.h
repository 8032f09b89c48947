// Records an ended call that Skype reports, in the chat of today that has
// exactly its participants, or in a new one.
#pragma once

#include "ConvologStore.h"
#include "SkypeApi.h"

#include <string>

class HistoryRecorder;
class SkypeInfo;

class CallRecorder {
public:
    CallRecorder(ISkype* skype, SkypeInfo& contacts, HistoryRecorder& recorder)
        : mSkype(skype), mContacts(contacts), mRecorder(recorder)
    {
    }

    // The statuses with which a call ends; only those are recorded.
    static bool IsCallEndStatus(long status);
    // A failing Skype call reaches the caller.
    void Record(ICall* call, long status, const std::wstring& ownHandle);

private:
    ChatUserList CollectParticipants(ICall* call);
    void AppendConferenceParticipants(long conferenceId, ChatUserList& participants);
    ChatUser DirectoryUser(const std::wstring& handle) const;

    ISkypePtr mSkype;
    SkypeInfo& mContacts;
    HistoryRecorder& mRecorder;
};
