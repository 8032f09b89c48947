// Stores one record and tells the listener what the store made of it: the
// step that recorded messages and recorded calls share.
#pragma once

#include "ConvologStore.h"

#include <string>
#include <vector>

class IRecordingListener;
class SkypeInfo;

class HistoryRecorder {
public:
    HistoryRecorder(SkypeInfo& contacts, IRecordingListener& listener) : mContacts(contacts), mListener(listener) {}

    // A record the store refused goes no further. For a new chat (existed
    // false) the contact names are reloaded and the listener hears of the chat
    // with these member handles before it hears of the message.
    void Store(MessageRecord record, const std::vector<std::wstring>& handles, bool existed, int direction);

private:
    SkypeInfo& mContacts;
    IRecordingListener& mListener;
};
