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
    void MessageStored(const std::wstring& chatName, bool chatExisted, const std::vector<std::wstring>& members,
                       const HistoryRow& row) override;

    // The thread runs: its exit code is still STILL_ACTIVE. A handle whose
    // exit code cannot be read counts as ended.
    bool IsAlive() const { return IsAlive(ExitCodeFailure::Quiet); }

protected:
    // Takes the handle of a started history-window thread.
    void Adopt(HANDLE thread) { m_SHThread.Reset(thread); }

private:
    // Opening and a stored message write a failed exit-code read to the
    // log; closing, which runs on every shutdown, does not.
    enum class ExitCodeFailure { Logged, Quiet };
    bool IsAlive(ExitCodeFailure failure) const;

    ScopedHandle m_SHThread;
};
