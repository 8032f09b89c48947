#include "window/HistoryWindowLink.h"

#include "util/CriticalSection.h"

namespace {

struct Link {
    CriticalSection lock;
    DWORD threadId = 0;
    HWND window = nullptr;
    bool closeRequested = false;
    bool windowGone = false;
    std::vector<std::unique_ptr<RecordedMessage>> waiting;
};

Link& TheLink()
{
    static Link link;
    return link;
}

}  // namespace

namespace HistoryWindowLink {

void Begin(DWORD threadId)
{
    Link& link = TheLink();
    CriticalSectionLock lock(link.lock);
    link.threadId = threadId;
    link.window = nullptr;
    link.closeRequested = false;
    link.windowGone = false;
    link.waiting.clear();
}

// Test and store happen under one lock, so a close request is either seen here or finds the window
// and posts WM_CLOSE to it.
bool Publish(HWND window)
{
    Link& link = TheLink();
    CriticalSectionLock lock(link.lock);
    if (link.closeRequested)
        return false;
    link.window = window;
    return true;
}

void Withdraw()
{
    std::vector<std::unique_ptr<RecordedMessage>> dropped;
    Link& link = TheLink();
    CriticalSectionLock lock(link.lock);
    link.window = nullptr;
    link.windowGone = true;
    dropped.swap(link.waiting);
}

bool CloseRequested()
{
    Link& link = TheLink();
    CriticalSectionLock lock(link.lock);
    return link.closeRequested;
}

bool WindowGone()
{
    Link& link = TheLink();
    CriticalSectionLock lock(link.lock);
    return link.windowGone;
}

void RequestClose()
{
    Link& link = TheLink();
    CriticalSectionLock lock(link.lock);
    link.closeRequested = true;
    // Before the frame exists the thread may sit in the import question or
    // the import dialog: WM_QUIT ends their modal loops.
    if (link.window != nullptr)
        ::PostMessageW(link.window, WM_CLOSE, 0, 0);
    else if (link.threadId != 0)
        ::PostThreadMessageW(link.threadId, WM_QUIT, 0, 0);
}

bool PostNewMessage(std::unique_ptr<RecordedMessage> message)
{
    Link& link = TheLink();
    CriticalSectionLock lock(link.lock);
    if (link.window == nullptr)
        return false;
    link.waiting.push_back(std::move(message));
    // One wake-up is enough for every message waiting.
    if (link.waiting.size() == 1)
        ::PostMessageW(link.window, UM_NEW_MESSAGES_WAITING, 0, 0);
    return true;
}

bool PostToWindow(UINT message)
{
    Link& link = TheLink();
    CriticalSectionLock lock(link.lock);
    return link.window != nullptr && ::PostMessageW(link.window, message, 0, 0);
}

std::vector<std::unique_ptr<RecordedMessage>> TakeNewMessages()
{
    std::vector<std::unique_ptr<RecordedMessage>> taken;
    Link& link = TheLink();
    CriticalSectionLock lock(link.lock);
    // The swap leaves the waiting list empty, so the next message brings its size to 1 and posts a
    // new wake-up.
    taken.swap(link.waiting);
    return taken;
}

}  // namespace HistoryWindowLink
