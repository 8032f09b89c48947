/*
 * Runs the tray shell and its attachment listener on the caller's thread and returns once the
 * message loop has ended and both are destroyed.
 */
#include "tray/StartPlugin.h"

#include "plugin/ConvologCore.h"
#include "skype/HistoryBrowser.h"
#include "tray/SkypeEventHandler.h"
#include "tray/SysTrayIcon.h"
#include "util/ComApartment.h"

#include <memory>

extern "C" void StartPlugin()
{
    InstallHistoryBrowser();
    ComApartment apartment;
    g_plugin = nullptr;
    auto shell = std::make_unique<SysTrayIcon>();
    // Must precede the listener, whose constructor makes the first attempt: without a callback
    // AttemptAttach does nothing.
    shell->setAttachCallback(AttachToSkype);
    auto listener = std::make_unique<SkypeEventHandler>(shell.get());

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    // As when Skype is not available: an open history window closes first.
    {
        CriticalSectionLock lock(TrayAttachLock());
        shell->SetAttachState(L"", TrayNotAttached);
    }
    // The listener was given a raw pointer to the shell, so it goes first.
    listener.reset();
    shell.reset();
}
