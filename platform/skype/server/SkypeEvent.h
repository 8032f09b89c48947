// One event on its way to the sinks of a Skype object: its dispatch id and
// its arguments in call order.
#pragma once

#include <windows.h>

#include <comdef.h>

#include <vector>

namespace SkypeServer {

struct SkypeEvent {
    DISPID id = 0;
    std::vector<_variant_t> arguments;
};

// What the client sees of a Skype object: a place to queue events for the
// thread that created it.
class ClientSession {
public:
    virtual void Queue(const SkypeEvent& event) = 0;

protected:
    ~ClientSession() = default;
};

}  // namespace SkypeServer
