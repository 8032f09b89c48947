#include "window/HistoryWindowThread.h"

#include "skype/HistoryThreadParams.h"
#include "util/Logging.h"
#include "window/HistoryThread.h"
#include "common/CustomMessages.h"
#include "window/HistoryWindowLink.h"

bool HistoryWindowThread::IsAlive(ExitCodeFailure failure) const
{
    if (!m_SHThread)
        return false;
    DWORD exitCode = 0;
    if (!::GetExitCodeThread(m_SHThread.get(), &exitCode)) {
        if (failure == ExitCodeFailure::Logged)
            LogPrintf("\r\nPluginMenuItemClicked handler:\r\n GetExitCodeThread error code = %d\r\n m_SHThread = %d \r\n",
                      static_cast<int>(::GetLastError()), static_cast<int>(reinterpret_cast<INT_PTR>(m_SHThread.get())));
        return false;
    }
    return exitCode == STILL_ACTIVE;
}

void HistoryWindowThread::Open(std::unique_ptr<HistoryThreadParams> params)
{
    if (IsAlive(ExitCodeFailure::Logged)) {
        if (!HistoryWindowLink::WindowGone()) {
            HistoryWindowLink::PostToWindow(UM_BRING_TO_FRONT);
            return;
        }
        // The closed window's thread only ends now: the new window waits for it.
        ::WaitForSingleObject(m_SHThread.get(), INFINITE);
    }
    m_SHThread.Reset();
    DWORD threadId = 0;
    // Started suspended, so that the link knows the thread before it runs.
    HANDLE thread = ::CreateThread(nullptr, 0, ShowHistory, params.get(), CREATE_SUSPENDED, &threadId);
    if (thread == nullptr)
        return;
    params.release();  // the thread's from now on
    Adopt(thread);
    HistoryWindowLink::Begin(threadId);
    ::ResumeThread(thread);
}

// Blocks until the thread has ended, so it must not be called on the history thread, which would
// wait for itself.
void HistoryWindowThread::Close()
{
    if (!IsAlive(ExitCodeFailure::Quiet))
        return;
    HistoryWindowLink::RequestClose();
    ::WaitForSingleObject(m_SHThread.get(), INFINITE);
    m_SHThread.Reset();
}

void HistoryWindowThread::ReloadUserList() { HistoryWindowLink::PostToWindow(UM_RELOAD_USER_LIST); }

void HistoryWindowThread::MessageRecorded(const RecordedMessage& message)
{
    if (IsAlive(ExitCodeFailure::Logged))
        UpdateMessages(message.chatName, message.chatExisted, message.members, message.row);
}
