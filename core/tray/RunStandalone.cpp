/*
 * Builds the shell and its attachment listener on the calling thread, pumps messages until
 * WM_QUIT, then detaches and destroys both.
 */
#include "tray/RunStandalone.h"

#include "plugin/ConvologCore.h"
#include "tray/SkypeEventHandler.h"
#include "tray/SysTrayIcon.h"
#include "util/ComApartment.h"

#include <memory>

void RunStandalone(const HistoryBrowserMakers& makers)
{
    // Declared first, so COM is left only after the listener and the shell are gone.
    ComApartment apartment;
    g_plugin = nullptr;
    auto shell = std::make_unique<SysTrayIcon>(makers);
    shell->setAttachCallback(AttachToSkype);
    auto listener = std::make_unique<SkypeEventHandler>(shell.get());

    MSG message;
    // GetMessageW returns -1 on failure, which ends the loop too.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    // As when Skype is not available: an open history window closes first.
    {
        CriticalSectionLock lock(TrayAttachLock());
        shell->SetAttachState(L"", TrayNotAttached);
    }
    listener.reset();
    shell.reset();
}
