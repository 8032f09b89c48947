/*
 * Turns an ended call into the fields of a message record. FillCallRecord chooses the sender and
 * takes the body from FormatCallText, which words the direction by IsIncomingCall. AddParticipant
 * stands apart and serves the building of a chat's member list.
 */
#include "skype/CallRecord.h"

#include "skype/ComUsers.h"
#include "skype/SkypeStatuses.h"
#include "util/TextConversions.h"

#include <algorithm>

bool IsIncomingCall(ICall* call)
{
    long type = call->GetType();
    return type == CallIncomingClient || type == CallIncomingPhone;
}

bool IsConferenceCall(ICall* call)
{
    return call->GetConferenceId() > 0;
}

std::wstring FormatCallText(ICall* call, long status)
{
    std::wstring partner = BstrToWString(call->GetPartnerDisplayName());
    std::wstring dirAndPartner = std::wstring(IsIncomingCall(call) ? L"from" : L"to") + L" " + partner;
    switch (status) {
    case CallFailed:
        return L"Call " + dirAndPartner + L" failed.";
    case CallFinished:
        return L"Call " + dirAndPartner + L" ended, duration " + FormatMinutesSeconds(call->GetDuration()) + L".";
    case CallMissed:
        return L"Missed call " + dirAndPartner + L".";
    case CallRefused:
        return L"Call " + dirAndPartner + L" declined.";
    case CallBusy:
        return L"Call " + dirAndPartner + L", busy.";
    case CallUnanswered:
        return L"Call " + dirAndPartner + L", no answer.";
    default:
        return std::wstring();
    }
}

void FillCallRecord(long status, MessageRecord& record, const std::wstring& ownHandle,
                    const std::wstring& ownDisplayName, ICall* call, bool incoming)
{
    // A conference has no single partner to name as sender, so even an incoming one is filed under
    // the user's own handle.
    if (!IsConferenceCall(call) && incoming) {
        record.senderName = BstrToWString(call->GetPartnerHandle());
        record.senderDisplayName = BstrToWString(call->GetPartnerDisplayName());
    } else {
        record.senderName = ownHandle;
        record.senderDisplayName = ownDisplayName;
    }
    record.body = FormatCallText(call, status);
    record.skypeId = call->GetId();
    record.time = call->GetTimestamp();
    record.chatOwner = ownHandle;
    // Not final: CallRecorder::Record replaces this type when the call is the one that opens a new
    // chat.
    record.type = MessageTypeCall;
}

void AddParticipant(ChatUserList& participants, const ChatUser& user)
{
    // Handles are compared exactly, case included, and display names are ignored. The first entry
    // for a handle stays, so the order of adding decides which display name is kept.
    bool known = std::any_of(participants.begin(), participants.end(),
                             [&](const ChatUser& other) { return other.name == user.name; });
    if (!known)
        participants.push_back(user);
}
