// Where the history cache's loader leaves word for the history window's
// thread: a message-only window of that thread. Each word is a posted message
// that carries its own data (the load's number and a chat id, or who says the
// load is done), so the loader never waits for the window and never touches
// its objects.
#pragma once

#include <windows.h>

#include <atlwin.h>

#include <cstdint>
#include <functional>

class LoadMailbox : public ATL::CWindowImpl<LoadMailbox> {
public:
    using ChatReady = std::function<void(uint64_t load, int64_t chatId)>;
    // byLoader: the loader ended the load, rather than another thread asking for its end.
    using LoadDone = std::function<void(uint64_t load, bool byLoader)>;

    // The words posted to the mailbox: a chat is ready, the load is done.
    enum : UINT { kChatReady = WM_APP + 1, kLoadDone = WM_APP + 2 };

    LoadMailbox(ChatReady chatReady, LoadDone loadDone);
    ~LoadMailbox();
    LoadMailbox(const LoadMailbox&) = delete;
    LoadMailbox& operator=(const LoadMailbox&) = delete;

    // On the window's thread.
    bool Open();
    // From any thread; false when the mailbox is gone.
    bool PostChatReady(uint64_t load, int64_t chatId);
    bool PostLoadDone(uint64_t load, bool byLoader);

    BEGIN_MSG_MAP(LoadMailbox)
        MESSAGE_HANDLER(kChatReady, OnChatReady)
        MESSAGE_HANDLER(kLoadDone, OnLoadDone)
    END_MSG_MAP()

private:
    LRESULT OnChatReady(UINT, WPARAM wParam, LPARAM lParam, BOOL&);
    LRESULT OnLoadDone(UINT, WPARAM wParam, LPARAM lParam, BOOL&);

    ChatReady mChatReady;
    LoadDone mLoadDone;
    HWND mHandle = nullptr;  // for the posting threads, which never use the object's window state
};
