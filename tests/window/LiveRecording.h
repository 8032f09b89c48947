// Recording while a history window of this thread is open, as the event
// thread records: each message is stored on a thread of its own, and the
// recorder tells the history cache, then the window, which hears of it
// through a post to its thread. The window is published to recording while
// the object lives. The contact directory is the test thread's: the
// simulated client answers it from any thread.
#pragma once

#include "skype/HistoryRecorder.h"
#include "skype/IRecordingListener.h"

#include <windows.h>

#include <cstdint>
#include <string>

class HistoryCache;
class SkypeInfo;

class LiveRecording : private IRecordingListener {
public:
    LiveRecording(HWND window, SkypeInfo& contacts, HistoryCache& cache);
    ~LiveRecording();
    LiveRecording(const LiveRecording&) = delete;
    LiveRecording& operator=(const LiveRecording&) = delete;

    // The contact's body in the chat of "me" and the contact named chatName
    // at time (a DATE), opening the chat when the store holds none of that
    // name; returns once the store and the cache have it. The stored row.
    HistoryRow Record(const std::wstring& chatName, const std::wstring& contact, const std::wstring& body, double time);

private:
    void ChatCreated(int64_t, const std::vector<std::wstring>&) override {}
    void MessageRecorded(const RecordedMessage& message) override;
    void StoreUnloading() override {}
    void StoreReloaded() override {}

    HistoryRecorder mRecorder;
    HistoryRow mRecorded;
};
