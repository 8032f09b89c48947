/*
 * Files an ended call under a chat. Record fills the message record, gathers the participants and
 * has the store look for their chat, creating one if none is found; the record then goes to
 * HistoryRecorder with the chat's name and users. The participant list decides where a call lands,
 * so both ways of gathering it add the signed-in user and drop repeats through AddParticipant.
 */
#include "skype/CallRecorder.h"

#include "skype/CallRecord.h"
#include "skype/ComCollections.h"
#include "skype/ComUsers.h"
#include "skype/HistoryRecorder.h"
#include "skype/SkypeInfo.h"
#include "skype/SkypeStatuses.h"
#include "storebinding/StoreWrappers.h"
#include "util/Logging.h"
#include "util/TextConversions.h"

bool CallRecorder::IsCallEndStatus(long status)
{
    // CallFailed (3) lies apart from the others (7 to 11). The range test holds only while those
    // values stay consecutive and all mean an ended call.
    return status == CallFailed || (status >= CallFinished && status <= CallUnanswered);
}

void CallRecorder::Record(ICall* call, long status, const std::wstring& ownHandle)
{
    bool incoming = IsIncomingCall(call);
    MessageRecord record;
    FillCallRecord(status, record, ownHandle, mContacts.GetUserName(ownHandle), call, incoming);

    ChatUserList participants = CollectParticipants(call);
    NewChatRecord newChat;
    newChat.members = participants;
    newChat.owner = ownHandle;
    newChat.time = record.time;

    int64_t chatId = DBGetChatIdForCallEvent(&participants);
    bool existed = chatId > 0;
    if (!existed) {
        // Must be set before the record is stored: it replaces the ordinary call type that
        // FillCallRecord gave.
        record.type = MessageTypeFirstCall;
        chatId = DBCreateNewChat(&newChat);
    }
    LogWPrintf(L"Chat users : %d", static_cast<int>(participants.size()));
    // Zero or less here means that creating the chat failed too. Leaving now keeps a record
    // without a chat out of the store.
    if (chatId <= 0) {
        LogWPrintf(L"No chat for the call %d; the call was not stored", static_cast<int>(record.skypeId));
        return;
    }

    record.chatName = DBGetChatNameById(chatId);
    TextList chatUsers = DBGetChatUsers(chatId);
    mRecorder.Store(std::move(record), chatUsers, existed, incoming ? DirectionIncoming : DirectionOutgoing);
}

ChatUser CallRecorder::DirectoryUser(const std::wstring& handle) const
{
    return ChatUser{handle, mContacts.GetUserName(handle)};
}

ChatUserList CallRecorder::CollectParticipants(ICall* call)
{
    ChatUserList participants;
    if (IsConferenceCall(call)) {
        AppendConferenceParticipants(call->GetConferenceId(), participants);
        return participants;
    }
    // The user and the partner are added below whether or not Skype's list names them; a handle
    // already present is skipped.
    ForEachItem(call->GetParticipants(), [&](IParticipantPtr participant) {
        AddParticipant(participants, DirectoryUser(BstrToWString(participant->GetHandle())));
    });
    AddParticipant(participants, DirectoryUser(BstrToWString(mSkype->GetCurrentUserHandle())));
    AddParticipant(participants, DirectoryUser(BstrToWString(call->GetPartnerHandle())));
    return participants;
}

void CallRecorder::AppendConferenceParticipants(long conferenceId, ChatUserList& participants)
{
    // If no conference has this id, the list ends up holding only the signed-in user.
    ForEachItem(mSkype->GetConferences(), [&](IConferencePtr conference) {
        if (conference->GetId() != conferenceId)
            return;
        ForEachItem(conference->GetCalls(), [&](ICallPtr call) {
            AddParticipant(participants, ChatUser{BstrToWString(call->GetPartnerHandle()),
                                                  BstrToWString(call->GetPartnerDisplayName())});
        });
    });
    AddParticipant(participants, DirectoryUser(BstrToWString(mSkype->GetCurrentUserHandle())));
}
