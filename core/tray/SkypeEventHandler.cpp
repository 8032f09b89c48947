/*
 * Listens for attachment reports and passes them to the shell as state changes or new attempts.
 * Reports go through a queue in AttachmentStatus, which Handle works off one at a time. The
 * constructor holds TrayAttachLock while the shell may call back into AttachToSkype, so the lock
 * must let its own thread enter again.
 */
#include "tray/SkypeEventHandler.h"

#include "skype/ComUsers.h"
#include "skype/CreateSkypeObject.h"
#include "skype/SkypeFailures.h"
#include "tray/SysTrayIcon.h"
#include "util/Logging.h"

ISkypePtr g_sinkSkype;
SysTrayIcon* g_trayIcon = nullptr;

const ATL::_ATL_FUNC_INFO SkypeEventHandler::kStatusInfo = {CC_STDCALL, VT_EMPTY, 1, {VT_I4}};

CriticalSection& TrayAttachLock()
{
    static CriticalSection lock;
    return lock;
}

SkypeEventHandler::SkypeEventHandler(SysTrayIcon* shell) : m_shell(shell)
{
    CriticalSectionLock lock(TrayAttachLock());
    g_trayIcon = shell;
    g_sinkSkype = CreateSkypeObject();
    if (g_sinkSkype) {
        TRACE_METHOD("SkypeEventHandler::SkypeEventHandler");
        DispEventAdvise(g_sinkSkype);
    }
    // Comes last: the sink is connected by now, so reports caused by this first attempt can be
    // heard.
    shell->AttemptAttach();
}

SkypeEventHandler::~SkypeEventHandler()
{
    CriticalSectionLock lock(TrayAttachLock());
    // Must come before the pointer is cleared, as disconnecting needs the object; after a refusal
    // the sink is already disconnected.
    if (IsConnected())
        DispEventUnadvise(g_sinkSkype);
    g_sinkSkype = nullptr;
    g_trayIcon = nullptr;
}

void SkypeEventHandler::AttachmentStatus(long status)
{
    CriticalSectionLock lock(TrayAttachLock());
    TRACE_METHOD("SkypeEventHandler::AttachmentStatus");
    m_waitingReports.push_back(status);
    // A nested call only queues its report. Handled at once, a "not available" during the plugin
    // object's construction would find no pointer to delete yet, and the object would remain.
    if (m_handling)
        return;
    m_handling = true;
    while (!m_waitingReports.empty()) {
        const long next = m_waitingReports.front();
        m_waitingReports.pop_front();
        RunLogged([&] { Handle(next); });
    }
    m_handling = false;
}

void SkypeEventHandler::Handle(long status)
{
    switch (status) {
    case skypeAttachSuccess:
        m_shell->SetAttachState(GetComUserDisplayName(g_sinkSkype->GetCurrentUser()), TrayAttached);
        break;
    case skypeAttachRefused:
        // Nothing attaches again until the launcher is started again.
        if (IsConnected())
            DispEventUnadvise(g_sinkSkype);
        break;
    case skypeAttachNotAvailable:
        m_shell->SetAttachState(L"", TrayNotAttached);
        break;
    case skypeAttachAvailable:
        m_shell->AttemptAttach();
        break;
    default:
        break;
    }
}

int AttachToSkype()
{
    if (!g_sinkSkype)
        return -1;
    // Stays -1 if the calls below do not get as far as the status.
    int status = -1;
    RunLogged([&] {
        {
            CriticalSectionLock lock(TrayAttachLock());
            g_sinkSkype->Attach(8, false);
        }
        status = g_sinkSkype->GetAttachmentStatus();
    });
    return status;
}
