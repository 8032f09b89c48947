// The history window as the core sees it. The browser makes it (as it makes
// the history cache), so the core knows nothing of the window's classes.
// Every call returns without waiting for the window's thread, except Close.
#pragma once

#include "ConvologStore.h"

#include <memory>
#include <string>
#include <vector>

struct HistoryThreadParams;

class HistoryWindowControl {
public:
    virtual ~HistoryWindowControl() = default;

    // Starts the history-window thread with a record of its own, or, while
    // the thread runs, brings its window to the front (the record is dropped).
    virtual void Open(std::unique_ptr<HistoryThreadParams> params) = 0;
    // Closes the window, or the import question and dialog before it, and
    // waits for the thread; nothing happens while no thread runs.
    virtual void Close() = 0;
    // The contact directory changed: the open window reloads its contacts tree.
    virtual void ReloadUserList() = 0;
    // A message was stored: the open window shows it.
    virtual void MessageStored(const std::wstring& chatName, bool chatExisted,
                               const std::vector<std::wstring>& members, const HistoryRow& row) = 0;
};

std::unique_ptr<HistoryWindowControl> MakeHistoryWindowControl();
