// What the import dialog and its worker share. The dialog owns it and waits
// for the worker to end before it lets go of it.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

// Posted by the worker to the dialog. Progress messages carry their numbers
// packed two to a parameter (PackProgress), so the worker never waits for the
// dialog's thread.
enum ImportMessage : UINT {
    UM_IMPORT_FINISHED = WM_USER + 100,  // wParam: 1 when nothing could be imported
    UM_IMPORT_CHATS_READ,                // Skype's chats are known: show the bar
    UM_IMPORT_MESSAGE_DONE,              // (chat, chats), (message, messages)
    UM_IMPORT_CHAT_DONE,                 // the same, and the bar moves on
};

struct ImportThreadParams {
    HWND textWindow = nullptr;
    HWND progressBar = nullptr;
    HWND dialog = nullptr;
    // Set by the worker while a message-done report waits in the dialog's
    // queue: the next one is left out instead of piling up.
    std::atomic<bool> messageReportPending{false};
    // Escape, the close box or the dialog's end: the worker stops before its next message.
    std::atomic<bool> cancelRequested{false};
    // Why nothing was imported; written by the worker before its end report.
    std::wstring failure;
};

inline WPARAM PackProgress(long done, long total)
{
    return (static_cast<WPARAM>(static_cast<DWORD>(done)) << 32) | static_cast<DWORD>(total);
}
inline long ProgressDone(WPARAM packed) { return static_cast<long>(static_cast<DWORD>(packed >> 32)); }
inline long ProgressTotal(WPARAM packed) { return static_cast<long>(static_cast<DWORD>(packed)); }

// The bar's position after chat `chat` of `chats`: whole percent, cut.
inline int ImportBarPosition(long chat, long chats)
{
    return chats > 0 ? static_cast<int>(chat * 100.0 / chats) : 0;
}
