#include "EventWindow.h"

#include "ServerModule.h"

namespace SkypeServer {

namespace {

const wchar_t kClassName[] = L"ConvologSkypeEventWindow";
const UINT kDeliverMessage = WM_APP + 1;

}  // namespace

EventWindow::EventWindow(Receiver* receiver) : m_threadId(GetCurrentThreadId())
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ServerModule();
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);  // fails harmlessly once the class exists
    m_window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ServerModule(), nullptr);
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(receiver));
}

// A Skype object released on another thread cannot destroy the window there:
// the window forgets its receiver at once and is closed by its own thread.
EventWindow::~EventWindow()
{
    if (!m_window)
        return;
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    if (GetCurrentThreadId() == m_threadId)
        DestroyWindow(m_window);
    else
        PostMessageW(m_window, WM_CLOSE, 0, 0);
}

bool EventWindow::RequestDelivery()
{
    return m_window && PostMessageW(m_window, kDeliverMessage, 0, 0);
}

LRESULT CALLBACK EventWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kDeliverMessage) {
        if (auto* receiver = reinterpret_cast<Receiver*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            receiver->DeliverNextEvent();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace SkypeServer
