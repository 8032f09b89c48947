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

    // The thread runs: its exit code is still STILL_ACTIVE.
    bool IsAlive() const;

private:
    ScopedHandle m_SHThread;
};
