/*
 * Keeps the sinks connected to one Skype object and calls them when an event is fired. Advise
 * stores a counted sink under a new cookie, Unadvise removes it by that cookie, and Fire goes
 * through the cookies it noted at the start. The connection list has no lock, so these three
 * belong on one thread; only the sink count and the last result are atomic.
 */
#include "EventConnectionPoint.h"

#include <algorithm>
#include <atomic>

#include "SkypeApi.h"

namespace SkypeServer {

namespace {

// One value for the whole process, shared by the connection points of all Skype objects.
std::atomic<HRESULT>& LastResult()
{
    static std::atomic<HRESULT> result{S_OK};
    return result;
}

}  // namespace

// Both pointers are kept without an AddRef. This object lives inside its owner, so a counted
// reference would keep the owner alive for good.
EventConnectionPoint::EventConnectionPoint(IUnknown* owner, IConnectionPointContainer* container)
    : m_owner(owner), m_container(container)
{
}

// Gives back the references of sinks that never called Unadvise.
EventConnectionPoint::~EventConnectionPoint()
{
    for (Connection& connection : m_connections)
        connection.sink->Release();
}

STDMETHODIMP EventConnectionPoint::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint)
        return E_NOINTERFACE;
    *out = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP EventConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = __uuidof(_ISkypeEvents);
    return S_OK;
}

STDMETHODIMP EventConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = m_container;
    m_container->AddRef();
    return S_OK;
}

// The sink must answer for the events interface, as a sink of this event
// source does; plain IDispatch is accepted too.
STDMETHODIMP EventConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = 0;
    IDispatch* dispatch = nullptr;
    if (FAILED(sink->QueryInterface(__uuidof(_ISkypeEvents), reinterpret_cast<void**>(&dispatch))) &&
        FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
        return CONNECT_E_CANNOTCONNECT;
    *cookie = m_nextCookie++;
    // The reference from QueryInterface now belongs to the connection. Cookies count up and are
    // not handed out again after Unadvise, so one noted by Fire does not match a sink that
    // connected later.
    m_connections.push_back(Connection{*cookie, dispatch});
    m_sinkCount = m_connections.size();
    return S_OK;
}

STDMETHODIMP EventConnectionPoint::Unadvise(DWORD cookie)
{
    auto found = std::find_if(m_connections.begin(), m_connections.end(),
                              [&](const Connection& connection) { return connection.cookie == cookie; });
    if (found == m_connections.end())
        return CONNECT_E_NOCONNECTION;
    // The entry leaves the list before the Release, which may destroy the sink and run its code; a
    // call back into this object then finds the list in order.
    IDispatch* sink = found->sink;
    m_connections.erase(found);
    m_sinkCount = m_connections.size();
    sink->Release();
    return S_OK;
}

STDMETHODIMP EventConnectionPoint::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}

void EventConnectionPoint::Fire(const SkypeEvent& event)
{
    // A sink may disconnect itself or others while it handles the event: each
    // sink is called only while it is still connected.
    std::vector<DWORD> cookies;
    for (const Connection& connection : m_connections)
        cookies.push_back(connection.cookie);

    // IDispatch takes the arguments last first.
    std::vector<VARIANTARG> arguments(event.arguments.rbegin(), event.arguments.rend());
    LastResult() = E_UNEXPECTED;
    // The arguments are plain bitwise copies whose strings and objects still belong to the event,
    // so they are not cleared here. For a message status they now stand as status, message.
    DISPPARAMS parameters = {arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    for (DWORD cookie : cookies) {
        auto found = std::find_if(m_connections.begin(), m_connections.end(),
                                  [&](const Connection& connection) { return connection.cookie == cookie; });
        if (found == m_connections.end())
            continue;
        IDispatch* sink = found->sink;
        // Keeps the sink alive through its own call, since an Unadvise inside Invoke drops the
        // connection's reference.
        sink->AddRef();
        LastResult() =
            sink->Invoke(event.id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
        sink->Release();
    }
}

HRESULT EventConnectionPoint::LastSinkResult()
{
    return LastResult();
}

}  // namespace SkypeServer
