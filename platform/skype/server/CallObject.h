// A call as the client held it when the object was made.
#pragma once

#include "ClientData.h"
#include "DispatchObject.h"

namespace SkypeServer {

// Serves the properties of one call from its own copy of the record, which nothing changes after
// construction. Later changes in the client therefore do not show here, and a caller has to fetch
// a new object to see them.
class CallObject : public DispatchObject<ICall> {
public:
    explicit CallObject(CallData call) : m_call(std::move(call)) {}

    STDMETHODIMP get_Id(LONG* id) override;
    STDMETHODIMP get_Timestamp(DATE* time) override;
    STDMETHODIMP get_PartnerHandle(BSTR* handle) override;
    STDMETHODIMP get_PartnerDisplayName(BSTR* displayName) override;
    STDMETHODIMP get_ConferenceId(LONG* conferenceId) override;
    STDMETHODIMP get_Type(LONG* type) override;
    STDMETHODIMP get_Duration(LONG* duration) override;
    STDMETHODIMP get_Participants(IParticipantCollection** participants) override;

private:
    CallData m_call;
};

}  // namespace SkypeServer
