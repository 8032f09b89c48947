/*
 * Raises a window in up to three attempts, each going further than the last: a plain request, one
 * with this thread's input attached to the foreground thread's, and one with the foreground lock
 * timeout set to zero.
 */
#include "window/WindowToFront.h"

void BringWindowToFront(HWND window)
{
    if (::IsIconic(window))
        ::ShowWindowAsync(window, SW_RESTORE);
    ::ShowWindowAsync(window, SW_SHOW);
    ::SetForegroundWindow(window);
    const DWORD foregroundThread = ::GetWindowThreadProcessId(::GetForegroundWindow(), nullptr);
    const DWORD ownThread = ::GetCurrentThreadId();
    if (foregroundThread != 0 && foregroundThread != ownThread && ::AttachThreadInput(ownThread, foregroundThread, TRUE)) {
        ::BringWindowToTop(window);
        ::SetForegroundWindow(window);
        ::AttachThreadInput(ownThread, foregroundThread, FALSE);
    }
    // The timeout is system-wide, so the value read is put back afterwards. SPI_SET takes the
    // number itself in the pointer argument.
    if (::GetForegroundWindow() != window) {
        DWORD timeout = 0;
        ::SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0);
        ::SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
        ::BringWindowToTop(window);
        ::SetForegroundWindow(window);
        ::SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(static_cast<UINT_PTR>(timeout)),
                                SPIF_SENDCHANGE);
    }
}
