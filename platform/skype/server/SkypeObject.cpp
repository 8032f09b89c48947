/*
 * Serves the ISkype calls of a COM client from the simulated client in this process and carries
 * that client's events to the object's sinks. Data reads pass through Begin, which demands an
 * attachment, so the object must be attached first; results are built from copies. In the other
 * direction the client calls Queue on any thread, and DeliverNextEvent later fires one event on
 * the creating thread. The queue and its lock join the two sides, and PendingEventCount, shared by
 * all objects, tells how many counted events are unfinished.
 */
#include "SkypeObject.h"

#include "ChatObject.h"
#include "CollectionObject.h"
#include "ComError.h"
#include "ConferenceObject.h"
#include "GroupObject.h"
#include "ScenarioPlayer.h"
#include "SimulatedClient.h"
#include "UserCollectionObject.h"
#include "UserObject.h"
#include "ValueReaders.h"

namespace SkypeServer {

std::atomic<long>& PendingEventCount()
{
    static std::atomic<long> count{0};
    return count;
}

SkypeObject::SkypeObject()
    : m_connectionPoint(static_cast<ISkype*>(this), static_cast<IConnectionPointContainer*>(this)), m_window(this)
{
    ScenarioPlayer::StartFromEnvironmentOnce();
    // Last, because from here on another thread may call Queue; the queue, its lock, the
    // connection point and the window are constructed by now.
    SimulatedClient::Instance().Register(this);
}

SkypeObject::~SkypeObject()
{
    // Before the queue is touched: once the client has forgotten this object, no further event can
    // arrive behind the loop below.
    SimulatedClient::Instance().Unregister(this);
    std::lock_guard<std::mutex> lock(m_queueLock);
    // Events that will not be fired give back their share of the count, or a waiter for zero would
    // wait for ever.
    for (const QueuedEvent& queued : m_queue)
        if (queued.counted)
            --PendingEventCount();
}

void* SkypeObject::QueryOtherInterface(REFIID iid)
{
    return iid == IID_IConnectionPointContainer ? static_cast<IConnectionPointContainer*>(this) : nullptr;
}

// A failure the driver asked for, else the rule that data is read only while
// attached.
HRESULT SkypeObject::Begin(const wchar_t* operation)
{
    // Tested before the attachment, so an injected failure shows on a detached object too.
    if (HRESULT failure = InjectedFailure(operation, __uuidof(ISkype)))
        return failure;
    LONG status = SimulatedClient::Instance().AttachmentStatus(this);
    if (status != skypeAttachSuccess)
        return ReportError(__uuidof(ISkype), L"Not attached to Skype (attachment status " + std::to_wstring(status) + L")");
    return S_OK;
}

STDMETHODIMP SkypeObject::raw_Attach(LONG, VARIANT_BOOL)
{
    // No Begin here, since attaching is what makes Begin pass.
    if (HRESULT failure = InjectedFailure(L"ISkype::Attach", __uuidof(ISkype)))
        return failure;
    SimulatedClient::Instance().Attach(this);
    // S_OK says nothing about the status that Attach returned; callers read it from
    // get_AttachmentStatus.
    return S_OK;
}

STDMETHODIMP SkypeObject::get_AttachmentStatus(LONG* status)
{
    return ReadValue<LONG>(L"ISkype::get_AttachmentStatus", __uuidof(ISkype),
                           SimulatedClient::Instance().AttachmentStatus(this), status);
}

STDMETHODIMP SkypeObject::get_CurrentUser(IUser** user)
{
    if (HRESULT failure = Begin(L"ISkype::get_CurrentUser"))
        return failure;
    return Deliver(new UserObject(SimulatedClient::Instance().CurrentUser()), user);
}

STDMETHODIMP SkypeObject::get_CurrentUserHandle(BSTR* handle)
{
    if (HRESULT failure = Begin(L"ISkype::get_CurrentUserHandle"))
        return failure;
    return ReturnText(SimulatedClient::Instance().CurrentUser().handle, handle);
}

STDMETHODIMP SkypeObject::get_Friends(IUserCollection** friends)
{
    if (HRESULT failure = Begin(L"ISkype::get_Friends"))
        return failure;
    return Deliver(new UserCollectionObject(SimulatedClient::Instance().Contacts()), friends);
}

STDMETHODIMP SkypeObject::get_Chats(IChatCollection** chats)
{
    if (HRESULT failure = Begin(L"ISkype::get_Chats"))
        return failure;
    return DeliverCollection<ChatObject>(L"IChatCollection", SimulatedClient::Instance().ChatNames(), chats);
}

STDMETHODIMP SkypeObject::get_Conferences(IConferenceCollection** conferences)
{
    if (HRESULT failure = Begin(L"ISkype::get_Conferences"))
        return failure;
    return DeliverCollection<ConferenceObject>(L"IConferenceCollection", SimulatedClient::Instance().Conferences(),
                                               conferences);
}

STDMETHODIMP SkypeObject::get_Groups(IGroupCollection** groups)
{
    if (HRESULT failure = Begin(L"ISkype::get_Groups"))
        return failure;
    return DeliverCollection<GroupObject>(L"IGroupCollection", SimulatedClient::Instance().Groups(), groups);
}

STDMETHODIMP SkypeObject::raw_SendCommand(ICommand* command)
{
    if (HRESULT failure = Begin(L"ISkype::SendCommand"))
        return failure;
    if (!command)
        return ReportError(__uuidof(ISkype), L"No command to send", E_POINTER);
    BSTR text = nullptr;
    HRESULT result = command->get_Command(&text);
    // Takes over the BSTR without copying, ahead of the FAILED test, so the text is freed on every
    // return below.
    _bstr_t owned(text, false);
    if (FAILED(result))
        return result;
    if (owned.length() == 0)
        return ReportError(__uuidof(ISkype), L"The command is empty", E_INVALIDARG);
    SimulatedClient::Instance().ExecuteCommand(std::wstring(owned, owned.length()));
    return S_OK;
}

STDMETHODIMP SkypeObject::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP SkypeObject::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (iid != __uuidof(_ISkypeEvents))
        return CONNECT_E_NOCONNECTION;
    *point = &m_connectionPoint;
    AddRef();
    return S_OK;
}

// Called by the client from any thread, with the client's lock held.
void SkypeObject::Queue(const SkypeEvent& event)
{
    std::lock_guard<std::mutex> lock(m_queueLock);
    // Fixed now and stored with the event: sinks may come or go before delivery, and the later
    // decrement must match this increment.
    const bool counted = m_connectionPoint.HasSinks();
    m_queue.push_back(QueuedEvent{event, counted});
    if (counted)
        ++PendingEventCount();
    if (!m_window.RequestDelivery()) {
        // The lock is still held, so the back is the event just added. A count of 2 went to 3 and
        // returns to 2.
        m_queue.pop_back();
        if (counted)
            --PendingEventCount();
    }
}

// On the creating thread, from its message loop. The object stays alive
// while its sinks run, even when one of them lets go of it.
void SkypeObject::DeliverNextEvent()
{
    QueuedEvent queued;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        if (m_queue.empty())
            return;
        queued = std::move(m_queue.front());
        m_queue.pop_front();
    }
    // The queue lock is released by now, so a sink that causes a new Queue on this object does not
    // block on it.
    AddRef();
    m_connectionPoint.Fire(queued.event);
    // After Fire, so an event whose sinks are still running counts as pending.
    if (queued.counted)
        --PendingEventCount();
    // Last, as this may destroy the object.
    Release();
}

}  // namespace SkypeServer
