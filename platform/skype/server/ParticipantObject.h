// One participant of a call.
#pragma once

#include <string>

#include "DispatchObject.h"
#include "ValueReaders.h"

namespace SkypeServer {

// Owns its copy of the handle, so it can outlive the call data it was made from. Reading goes
// through ReadText under the getter's full name.
class ParticipantObject : public DispatchObject<IParticipant> {
public:
    explicit ParticipantObject(std::wstring handle) : m_handle(std::move(handle)) {}

    STDMETHODIMP get_Handle(BSTR* handle) override
    {
        return ReadText(L"IParticipant::get_Handle", __uuidof(IParticipant), m_handle, handle);
    }

private:
    std::wstring m_handle;
};

}  // namespace SkypeServer
