// The Skype object: attachment, the data of the signed-in user, Skype API
// commands, and the source of events. Events are queued for the thread that
// created the object and reach its sinks only through that thread's
// message loop.
#pragma once

#include <windows.h>

#include <ole2.h>
#include <ocidl.h>

#include <atomic>
#include <deque>
#include <mutex>

#include "DispatchObject.h"
#include "EventConnectionPoint.h"
#include "EventWindow.h"
#include "SkypeEvent.h"

namespace SkypeServer {

// Events queued or being delivered to a connected sink, in every Skype object
// of the process. An object without a sink when an event comes (such as one
// that only reads data on a thread without a message loop) keeps the event
// for its thread but is not waited for.
std::atomic<long>& PendingEventCount();

class SkypeObject : public DispatchObject<ISkype>,
                    public IConnectionPointContainer,
                    private ClientSession,
                    private EventWindow::Receiver {
public:
    SkypeObject();
    ~SkypeObject() override;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return DispatchObject::QueryInterface(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return DispatchObject::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return DispatchObject::Release(); }

    STDMETHODIMP raw_Attach(LONG protocol, VARIANT_BOOL wait) override;
    STDMETHODIMP get_AttachmentStatus(LONG* status) override;
    STDMETHODIMP get_CurrentUser(IUser** user) override;
    STDMETHODIMP get_CurrentUserHandle(BSTR* handle) override;
    STDMETHODIMP get_Friends(IUserCollection** friends) override;
    STDMETHODIMP get_Chats(IChatCollection** chats) override;
    STDMETHODIMP get_Conferences(IConferenceCollection** conferences) override;
    STDMETHODIMP get_Groups(IGroupCollection** groups) override;
    STDMETHODIMP raw_SendCommand(ICommand* command) override;

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

protected:
    void* QueryOtherInterface(REFIID iid) override;

private:
    void Queue(const SkypeEvent& event) override;
    void DeliverNextEvent() override;
    HRESULT Begin(const wchar_t* operation);

    EventConnectionPoint m_connectionPoint;
    EventWindow m_window;
    std::mutex m_queueLock;
    struct QueuedEvent {
        SkypeEvent event;
        bool counted;
    };
    std::deque<QueuedEvent> m_queue;
};

}  // namespace SkypeServer
