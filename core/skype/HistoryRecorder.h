// Stores one record and tells the listeners what the store made of it: the
// step that recorded messages and recorded calls share.
#pragma once

#include "ConvologStore.h"

#include <string>
#include <vector>

class IRecordingListener;
class SkypeInfo;

class HistoryRecorder {
public:
    explicit HistoryRecorder(SkypeInfo& contacts) : mContacts(contacts) {}

    // Listeners are told in the order they were added; each must live while the recorder stores.
    void AddListener(IRecordingListener& listener) { mListeners.push_back(&listener); }
    // A record the store refused goes no further. For a new chat (existed
    // false) the contact names are reloaded and every listener hears of the
    // chat with these member handles before any hears of the message.
    void Store(MessageRecord record, const std::vector<std::wstring>& handles, bool existed, int direction);

private:
    SkypeInfo& mContacts;
    std::vector<IRecordingListener*> mListeners;
};
