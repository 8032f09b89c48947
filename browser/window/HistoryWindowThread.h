// The owner of the history-window thread: at most one runs; it is always
// closed and waited for before its owner (and what the thread uses) goes.
#pragma once

#include "util/ScopedHandle.h"

#include <windows.h>

#include <memory>

struct HistoryThreadParams;

class HistoryWindowThread {
public:
    HistoryWindowThread() = default;
    ~HistoryWindowThread() { Close(); }
    HistoryWindowThread(const HistoryWindowThread&) = delete;
    HistoryWindowThread& operator=(const HistoryWindowThread&) = delete;

    // Starts a thread with its own record, or brings the open window to the
    // front while a thread runs (the record is then dropped).
    void Open(std::unique_ptr<HistoryThreadParams> params);
    // Closes the window, or the import question and dialog before it, and
    // waits for the thread. Nothing happens without a running thread.
    void Close();
    bool IsAlive() const;

private:
    ScopedHandle m_SHThread;
};
