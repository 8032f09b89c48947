// Stores one record and tells the listener what the store made of it: the
// step that recorded messages and recorded calls share.
#pragma once

#include "ConvologStore.h"

#include <string>
#include <vector>

class HistoryWindowControl;
class IRecordingListener;
class SkypeInfo;

class HistoryRecorder {
public:
    HistoryRecorder(SkypeInfo& contacts, IRecordingListener& listener) : mContacts(contacts), mListener(listener) {}

    // A record the store refused goes no further. For a new chat (existed
    // false) the contact names are reloaded and the listener hears of the chat
    // with these member handles before it hears of the message.
    void Store(MessageRecord record, const std::vector<std::wstring>& handles, bool existed, int direction);
    // The open history window, if any, shows each stored message too.
    void SetWindow(HistoryWindowControl* window) { mWindow = window; }

private:
    SkypeInfo& mContacts;
    IRecordingListener& mListener;
    HistoryWindowControl* mWindow = nullptr;
};
