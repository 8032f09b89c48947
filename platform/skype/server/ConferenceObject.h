// A conference and its calls.
#pragma once

#include "ClientData.h"
#include "DispatchObject.h"

namespace SkypeServer {

// Serves a conference from a copy of its id and calls, so calls added later appear only in a newly
// made object.
class ConferenceObject : public DispatchObject<IConference> {
public:
    explicit ConferenceObject(ConferenceData conference) : m_conference(std::move(conference)) {}

    STDMETHODIMP get_Id(LONG* id) override;
    STDMETHODIMP get_Calls(ICallCollection** calls) override;

private:
    ConferenceData m_conference;
};

}  // namespace SkypeServer
