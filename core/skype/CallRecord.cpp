#include "skype/CallRecord.h"

#include "skype/ComUsers.h"
#include "util/TextConversions.h"

#include <algorithm>

bool IsIncomingCall(ICall* call)
{
    long type = call->GetType();
    return type == 2 || type == 0;
}

bool IsConferenceCall(ICall* call)
{
    return call->GetConferenceId() > 0;
}

std::wstring FormatCallText(ICall* call, long status)
{
    std::wstring partner = ToWString(call->GetPartnerDisplayName());
    std::wstring dirAndPartner = std::wstring(IsIncomingCall(call) ? L"from" : L"to") + L" " + partner;
    switch (status) {
    case 3:
        return L"Call " + dirAndPartner + L" failed.";
    case 7:
        return L"Call " + dirAndPartner + L" ended, duration " + FormatMinutesSeconds(call->GetDuration()) + L".";
    case 8:
        return L"Missed call " + dirAndPartner + L".";
    case 9:
        return L"Call " + dirAndPartner + L" declined.";
    case 10:
        return L"Call " + dirAndPartner + L", busy.";
    case 11:
        return L"Call " + dirAndPartner + L", no answer.";
    default:
        return std::wstring();
    }
}

void FillCallRecord(long status, MessageRecord& record, const std::wstring& ownHandle,
                    const std::wstring& ownDisplayName, ICall* call, bool incoming)
{
    if (!IsConferenceCall(call) && incoming) {
        record.senderName = ToWString(call->GetPartnerHandle());
        record.senderDisplayName = ToWString(call->GetPartnerDisplayName());
    } else {
        record.senderName = ownHandle;
        record.senderDisplayName = ownDisplayName;
    }
    record.body = FormatCallText(call, status);
    record.skypeId = call->GetId();
    record.time = call->GetTimestamp();
    record.chatOwner = ownHandle;
    record.type = MessageTypeCall;
}

void AddParticipant(ChatUserList& participants, const ChatUser& user)
{
    bool known = std::any_of(participants.begin(), participants.end(),
                             [&](const ChatUser& other) { return other.name == user.name; });
    if (!known)
        participants.push_back(user);
}
