/*
 * Sends each message box to the installed handler, or to Windows when there is none. Handlers
 * nest: each scope object holds the one it displaced, so they must end in reverse order.
 */
#include "MessageBoxes.h"

namespace {
MessageBoxHandler g_handler;
}  // namespace

int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type)
{
    if (g_handler)
        return g_handler(owner, text, caption, type);
    return MessageBoxW(owner, text.c_str(), caption.c_str(), type);
}

ScopedMessageBoxHandler::ScopedMessageBoxHandler(MessageBoxHandler handler) : mPrevious(std::move(g_handler))
{
    g_handler = std::move(handler);
}

ScopedMessageBoxHandler::~ScopedMessageBoxHandler()
{
    g_handler = std::move(mPrevious);
}
