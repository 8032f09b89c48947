// The standalone mode's attachment listener: a second, small sink on a Skype
// object of its own that hears only Skype's attachment reports and turns them
// into the shell's states. Everything here runs on the event thread under
// TrayAttachLock, the first lock of the order (README.md, "Lock order"):
// the plugin object is made and deleted under it, so any other may be taken
// inside it, and no other thread takes it.
#pragma once

#include "util/CriticalSection.h"

#include "SkypeApi.h"
#include "atlcom.h"

#include <deque>

class SysTrayIcon;

CriticalSection& TrayAttachLock();

class SkypeEventHandler : public ATL::IDispEventSimpleImpl<111, SkypeEventHandler, &__uuidof(_ISkypeEvents)> {
public:
    // Connects to the listener's own Skype object and makes the first attempt.
    explicit SkypeEventHandler(SysTrayIcon* shell);
    ~SkypeEventHandler();
    SkypeEventHandler(const SkypeEventHandler&) = delete;
    SkypeEventHandler& operator=(const SkypeEventHandler&) = delete;

    BEGIN_SINK_MAP(SkypeEventHandler)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventAttachmentStatus, &SkypeEventHandler::AttachmentStatus,
                        &kStatusInfo)
    END_SINK_MAP()

    // A report that comes while an earlier one is being handled (a message
    // box during the plugin object's set-up runs a nested message loop) is
    // handled after it, never inside it.
    void __stdcall AttachmentStatus(long status);

    bool IsConnected() const { return m_dwEventCookie != 0xFEFEFEFE; }

private:
    static const ATL::_ATL_FUNC_INFO kStatusInfo;

    void Handle(long status);

    SysTrayIcon* m_shell;
    bool m_handling = false;
    std::deque<long> m_waitingReports;
};

// The listener's Skype object, apart from the plugin object's; null while
// there is no listener or it could not be made.
extern ISkypePtr g_sinkSkype;
extern SysTrayIcon* g_trayIcon;

// One attempt: attach without waiting, then the status; -1 when it failed.
int AttachToSkype();
