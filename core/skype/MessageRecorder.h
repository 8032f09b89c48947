// Records a chat message that Skype reports: under today's key of its chat,
// when the message filter lets it through.
#pragma once

#include "skype/MessageFilter.h"

#include "SkypeApi.h"

#include <string>

class AllowHistoryList;
class HistoryRecorder;
class SkypeInfo;

class MessageRecorder {
public:
    MessageRecorder(SkypeInfo& contacts, AllowHistoryList& allowList, HistoryRecorder& recorder)
        : mContacts(contacts), mAllowList(allowList), mRecorder(recorder)
    {
    }

    // A failing Skype call reaches the caller.
    void Record(IChatMessage* message, long status, const std::wstring& ownHandle);

private:
    SkypeInfo& mContacts;
    AllowHistoryList& mAllowList;
    HistoryRecorder& mRecorder;
    MessageFilter mFilter;
};
