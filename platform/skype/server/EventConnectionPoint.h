// The Skype object's connection point for _ISkypeEvents. It lives inside the
// Skype object and shares its reference count.
#pragma once

#include <windows.h>

#include <ole2.h>
#include <ocidl.h>

#include <atomic>
#include <vector>

#include "SkypeEvent.h"

namespace SkypeServer {

class EventConnectionPoint : public IConnectionPoint {
public:
    EventConnectionPoint(IUnknown* owner, IConnectionPointContainer* container);
    EventConnectionPoint(const EventConnectionPoint&) = delete;
    EventConnectionPoint& operator=(const EventConnectionPoint&) = delete;
    ~EventConnectionPoint();

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return m_owner->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_owner->Release(); }

    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

    // Calls every sink connected now; a sink gone before this moment gets
    // nothing.
    void Fire(const SkypeEvent& event);
    // Safe from any thread: sinks connect and disconnect on the owner's.
    bool HasSinks() const { return m_sinkCount > 0; }

    // What the last sink called, of any Skype object, answered; E_UNEXPECTED
    // when the last event reached no sink.
    static HRESULT LastSinkResult();

private:
    struct Connection {
        DWORD cookie;
        IDispatch* sink;
    };

    IUnknown* m_owner;
    IConnectionPointContainer* m_container;
    std::vector<Connection> m_connections;
    std::atomic<size_t> m_sinkCount{0};
    DWORD m_nextCookie = 1;
};

}  // namespace SkypeServer
