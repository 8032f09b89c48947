// How other threads reach the open history window: they never touch the
// window's objects; they post to its thread. The window's handle is
// published here once the frame exists and withdrawn before the window goes,
// under one lock, so a post either reaches a live window's queue or is
// dropped with its data. Under that lock messages are only posted: it takes
// no other (README.md, "Lock order"). A close request made before the frame exists (while
// the thread still asks about the import) is kept, and the thread then opens
// no window.
#pragma once

#include "skype/IRecordingListener.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// Private to the link: posted to the published window.
enum : UINT {
    UM_NEW_MESSAGES_WAITING = WM_APP + 1,
    UM_BRING_TO_FRONT = WM_APP + 2,
};

namespace HistoryWindowLink {

// The history thread starts: no window, no close request.
void Begin(DWORD threadId);
// The frame exists; false when a close was requested meanwhile.
bool Publish(HWND window);
// The window goes: later posts are dropped, waiting messages freed.
void Withdraw();
bool CloseRequested();
// The thread's window has gone: the thread only ends now, and shows no other.
bool WindowGone();

// From any thread. Each is dropped when no window is published.
void RequestClose();
// A message recorded while the window is open, copied for the window's thread.
bool PostNewMessage(std::unique_ptr<RecordedMessage> message);
bool PostToWindow(UINT message);

// On the window's thread: the messages posted so far, oldest first.
std::vector<std::unique_ptr<RecordedMessage>> TakeNewMessages();

}  // namespace HistoryWindowLink
