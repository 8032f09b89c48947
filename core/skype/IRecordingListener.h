// What recording hands on: told on the event thread of every chat it creates
// and every message or call it stores, and of the store going away and coming
// back. The history cache implements it (and, through the cache, the window
// learns of new rows), so the core knows nothing of the browser.
#pragma once

#include "ConvologStore.h"

#include <cstdint>
#include <string>
#include <vector>

class IRecordingListener {
public:
    // A chat was created for a recorded message; memberHandles are its members.
    virtual void ChatCreated(int64_t chatId, const std::vector<std::wstring>& memberHandles) = 0;
    // A message or call was stored; the row is what the store made of it.
    virtual void MessageRecorded(const HistoryRow& row) = 0;
    // Skype went away and the store is about to be unloaded.
    virtual void StoreUnloading() = 0;
    // Skype is back and the store is loaded again.
    virtual void StoreReloaded() = 0;

protected:
    ~IRecordingListener() = default;
};
