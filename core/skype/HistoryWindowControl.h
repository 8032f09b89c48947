// The history window as the core sees it. The browser makes it (as it makes
// the history cache), so the core knows nothing of the window's classes.
// Every call returns without waiting for the window's thread, except Close.
// As one of the recorder's listeners it hands each stored message on to the
// open window.
#pragma once

#include "skype/IRecordingListener.h"

#include <memory>
#include <string>
#include <vector>

struct HistoryThreadParams;

class HistoryWindowControl : public IRecordingListener {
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
};
