// A chat, found by its name in the client each time it is read, so that
// messages and members added later are seen.
#pragma once

#include <string>

#include "ClientData.h"
#include "DispatchObject.h"

namespace SkypeServer {

class ChatObject : public DispatchObject<IChat> {
public:
    // Only the name is kept: the rest is read again when asked for.
    explicit ChatObject(std::wstring name) : m_name(std::move(name)) {}

    STDMETHODIMP get_Name(BSTR* name) override;
    STDMETHODIMP get_Messages(IChatMessageCollection** messages) override;
    STDMETHODIMP get_Members(IUserCollection** members) override;

private:
    std::wstring m_name;
};

}  // namespace SkypeServer
