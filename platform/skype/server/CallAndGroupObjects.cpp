/*
 * Answers property reads on calls, conferences and groups from the record each object has carried
 * since it was made. Plain values go through ReadValue and ReadText, while the getters that return
 * objects ask InjectedFailure first and then build fresh objects. Each getter passes its name as
 * "Interface::method", the same text a test gives the driver to fail or hold that operation, so a
 * changed string breaks that match.
 */
#include "CallObject.h"
#include "CollectionObject.h"
#include "ConferenceObject.h"
#include "GroupObject.h"
#include "ParticipantObject.h"
#include "SimulatedClient.h"
#include "UserCollectionObject.h"
#include "ValueReaders.h"

namespace SkypeServer {

STDMETHODIMP CallObject::get_Id(LONG* id)
{
    return ReadValue<LONG>(L"ICall::get_Id", __uuidof(ICall), m_call.id, id);
}

STDMETHODIMP CallObject::get_Timestamp(DATE* time)
{
    return ReadValue<DATE>(L"ICall::get_Timestamp", __uuidof(ICall), m_call.time, time);
}

STDMETHODIMP CallObject::get_PartnerHandle(BSTR* handle)
{
    return ReadText(L"ICall::get_PartnerHandle", __uuidof(ICall), m_call.partnerHandle, handle);
}

STDMETHODIMP CallObject::get_PartnerDisplayName(BSTR* displayName)
{
    return ReadText(L"ICall::get_PartnerDisplayName", __uuidof(ICall), m_call.partnerDisplayName, displayName);
}

STDMETHODIMP CallObject::get_ConferenceId(LONG* conferenceId)
{
    return ReadValue<LONG>(L"ICall::get_ConferenceId", __uuidof(ICall), m_call.conferenceId, conferenceId);
}

STDMETHODIMP CallObject::get_Type(LONG* type)
{
    return ReadValue<LONG>(L"ICall::get_Type", __uuidof(ICall), m_call.type, type);
}

STDMETHODIMP CallObject::get_Duration(LONG* duration)
{
    return ReadValue<LONG>(L"ICall::get_Duration", __uuidof(ICall), m_call.duration, duration);
}

STDMETHODIMP CallObject::get_Participants(IParticipantCollection** participants)
{
    // S_OK is 0, so the condition is false when no failure was asked for and the read goes on; an
    // error such as E_FAIL is nonzero and is returned.
    if (HRESULT failure = InjectedFailure(L"ICall::get_Participants", __uuidof(ICall)))
        return failure;
    // Makes one ParticipantObject per handle, in the record's order. A call without participants
    // gives an empty collection, not an error.
    return DeliverCollection<ParticipantObject>(L"IParticipantCollection", m_call.participantHandles, participants);
}

STDMETHODIMP ConferenceObject::get_Id(LONG* id)
{
    return ReadValue<LONG>(L"IConference::get_Id", __uuidof(IConference), m_conference.id, id);
}

STDMETHODIMP ConferenceObject::get_Calls(ICallCollection** calls)
{
    if (HRESULT failure = InjectedFailure(L"IConference::get_Calls", __uuidof(IConference)))
        return failure;
    // Each read copies the calls into new CallObjects, so two reads never return the same
    // pointers.
    return DeliverCollection<CallObject>(L"ICallCollection", m_conference.calls, calls);
}

STDMETHODIMP GroupObject::get_Type(LONG* type)
{
    return ReadValue<LONG>(L"IGroup::get_Type", __uuidof(IGroup), m_group.type, type);
}

STDMETHODIMP GroupObject::get_DisplayName(BSTR* displayName)
{
    return ReadText(L"IGroup::get_DisplayName", __uuidof(IGroup), m_group.displayName, displayName);
}

STDMETHODIMP GroupObject::get_Users(IUserCollection** users)
{
    if (HRESULT failure = InjectedFailure(L"IGroup::get_Users", __uuidof(IGroup)))
        return failure;
    // The group holds only handles, which the client turns into users at this read. Deliver
    // releases the new collection if users is null.
    return Deliver(new UserCollectionObject(SimulatedClient::Instance().UsersOf(m_group.handles)), users);
}

}  // namespace SkypeServer
