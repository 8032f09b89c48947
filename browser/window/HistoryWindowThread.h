// The owner of the history-window thread: at most one runs, and it is always
// closed and waited for before its owner (and what the thread uses) goes.
#pragma once

#include "skype/HistoryWindowControl.h"
#include "util/ScopedHandle.h"

#include <windows.h>

#include <memory>

class HistoryWindowThread : public HistoryWindowControl {
public:
    HistoryWindowThread() = default;
    ~HistoryWindowThread() override { Close(); }
    HistoryWindowThread(const HistoryWindowThread&) = delete;
    HistoryWindowThread& operator=(const HistoryWindowThread&) = delete;

    void Open(std::unique_ptr<HistoryThreadParams> params) override;
    void Close() override;
    void ReloadUserList() override;

    // What recording tells the window: a stored message reaches the open
    // window's thread. The store's going and coming back find the window
    // closed (the event handler closes it first) and change nothing here.
    void ChatCreated(int64_t, const std::vector<std::wstring>&) override {}
    void MessageRecorded(const RecordedMessage& message) override;
    void StoreUnloading() override {}
    void StoreReloaded() override {}

    // The thread runs: its exit code is still STILL_ACTIVE. A handle whose
    // exit code cannot be read counts as ended.
    bool IsAlive() const { return IsAlive(ExitCodeFailure::Quiet); }

protected:
    // Takes the handle of a started history-window thread.
    void Adopt(HANDLE thread) { m_SHThread.Reset(thread); }

private:
    // Opening and a recorded message write a failed exit-code read to the
    // log; closing, which runs on every shutdown, does not.
    enum class ExitCodeFailure { Logged, Quiet };
    bool IsAlive(ExitCodeFailure failure) const;

    ScopedHandle m_SHThread;
};
