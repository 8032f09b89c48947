// What recording hands on: told on the event thread of every chat it creates
// and every message or call it stores, and of the store going away and coming
// back. The recorder tells each of its listeners in turn: the history cache
// first, then the history window's side, so the core knows nothing of the
// browser.
#pragma once

#include "ConvologStore.h"

#include <cstdint>
#include <string>
#include <vector>

// A stored message or call: the row is what the store made of it.
struct RecordedMessage {
    std::wstring chatName;  // the chat key it was stored under
    bool chatExisted = false;  // the store held the chat before
    std::vector<std::wstring> members;  // the chat's member handles
    HistoryRow row;
};

class IRecordingListener {
public:
    // A chat was created for a recorded message; memberHandles are its members.
    virtual void ChatCreated(int64_t chatId, const std::vector<std::wstring>& memberHandles) = 0;
    virtual void MessageRecorded(const RecordedMessage& message) = 0;
    // Skype went away and the store is about to be unloaded.
    virtual void StoreUnloading() = 0;
    // Skype is back and the store is loaded again.
    virtual void StoreReloaded() = 0;

protected:
    ~IRecordingListener() = default;
};
