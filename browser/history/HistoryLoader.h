// The history cache's loader: one background thread at a time reads chats
// into the cache, newest first, and leaves word for the history window's
// thread in a mailbox of that thread. Every load has a number; what an older
// load posted is dropped. It also knows which chats the running load has
// still to show, so a message recorded meanwhile for one of them is not
// shown twice. A load it runs ends only with its own word, after its last chat.
// It takes no lock: the load number is atomic, the rest belongs to the
// window's thread. Stop waits for the loader thread, which takes the cache's
// rows, participants and sender-names locks, the directory's and the store
// lock: it is never called holding one of them (README.md, "Lock order").
#pragma once

#include "util/ScopedThread.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class LoadMailbox;

class HistoryLoader {
public:
    // On the loader's thread: fills the cache with one chat.
    using ReadChat = std::function<void(int64_t chatId)>;
    // On the window's thread, for the running load only.
    using ChatReady = std::function<void(int64_t chatId)>;
    using LoadDone = std::function<void()>;

    HistoryLoader(ReadChat readChat, ChatReady chatReady, LoadDone loadDone);
    // Stops a running loader first.
    ~HistoryLoader();
    HistoryLoader(const HistoryLoader&) = delete;
    HistoryLoader& operator=(const HistoryLoader&) = delete;

    // On the window's thread: the mailbox opens there, and that thread is
    // the one the loader's word goes to from now on.
    void Open();
    // Stops a running loader, then closes the mailbox.
    void Close();
    // Stops a running loader and makes whatever it posted meaningless.
    void Stop();
    // Reads these chats, in this order, on a new thread; each is awaited
    // until the window's thread has shown it.
    void Start(std::vector<int64_t> chatIds);
    void ChatShown(int64_t chatId) { mAwaiting.erase(chatId); }
    // A chat of the running load that the window has still to show.
    bool IsAwaiting(int64_t chatId) const { return mAwaiting.count(chatId) != 0; }

    // The caller runs on a thread other than the window's, once there is one.
    bool OffWindowThread() const { return mWindowThread != 0 && GetCurrentThreadId() != mWindowThread; }
    // From another thread: the window's thread ends the load it shows, unless
    // the loader still runs that load (a new chat was recorded meanwhile).
    void PostLoadDone();

private:
    ReadChat mReadChat;
    DWORD mWindowThread = 0;
    std::set<int64_t> mAwaiting;  // the window's thread only
    bool mRunning = false;  // the window's thread only: a started load's own end has not come
    // The running load's number: what the loader posts for an older load is dropped.
    std::atomic<uint64_t> mLoad{ 0 };
    // A window of the window's thread, kept out of this header.
    std::unique_ptr<LoadMailbox> mMailbox;
    ScopedThread mThread;
};
