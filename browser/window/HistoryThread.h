// The history-window thread: each opening of the history window runs on a
// thread of its own, which asks about importing on a first run, creates the
// window, runs its message loop and deletes it when the loop ends.
#pragma once

#include "ConvologStore.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CHistoryWindow;
struct HistoryThreadParams;

// The open window, set by its thread once the frame exists and cleared before
// the window object goes. Other threads only test it; they reach the window
// through HistoryWindowLink.
extern std::atomic<CHistoryWindow*> g_historyWindow;

// The thread routine; it owns the record it is given. Returns 0.
DWORD WINAPI ShowHistory(LPVOID params);

// The handles the window shows: the requested ones, or every contact when
// none were requested (showRecent then set). Among several the signed-in
// user's own handle is left out; alone it stays.
std::vector<std::wstring> NamesToShow(const std::vector<std::wstring>& requested,
                                      const std::vector<std::wstring>& allContacts, const std::wstring& ownHandle,
                                      bool& showRecent);

// A message recorded on the event thread, handed to the open window's thread
// as a copy; nothing happens while no window is open.
void UpdateMessages(const std::wstring& chatName, bool chatExisted, std::vector<std::wstring> members,
                    const HistoryRow& row);
