// A message-only window on the thread that created a Skype object: events
// are posted to it and reach the sinks through that thread's message loop.
#pragma once

#include <windows.h>

namespace SkypeServer {

class EventWindow {
public:
    class Receiver {
    public:
        virtual void DeliverNextEvent() = 0;

    protected:
        ~Receiver() = default;
    };

    explicit EventWindow(Receiver* receiver);
    EventWindow(const EventWindow&) = delete;
    EventWindow& operator=(const EventWindow&) = delete;
    ~EventWindow();

    // Asks the owning thread to deliver one queued event; false when the
    // window could not take the request.
    bool RequestDelivery();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    DWORD m_threadId = 0;
};

}  // namespace SkypeServer
