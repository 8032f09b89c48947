// A contact group; its users are looked up in the client when asked for.
#pragma once

#include "ClientData.h"
#include "DispatchObject.h"

namespace SkypeServer {

class GroupObject : public DispatchObject<IGroup> {
public:
    explicit GroupObject(GroupData group) : m_group(std::move(group)) {}

    STDMETHODIMP get_Type(LONG* type) override;
    STDMETHODIMP get_DisplayName(BSTR* displayName) override;
    STDMETHODIMP get_Users(IUserCollection** users) override;

private:
    GroupData m_group;
};

}  // namespace SkypeServer
