// The message record of an ended call: a sentence about the call as its body.
#pragma once

#include "ConvologStore.h"
#include "SkypeApi.h"

#include <string>

// Call type 0 or 2 is incoming; every other type is outgoing.
bool IsIncomingCall(ICall* call);
bool IsConferenceCall(ICall* call);

// "Call to Bob ended, duration 02:05." and the like, for the end statuses
// 3 and 7 to 11; empty for any other status.
std::wstring FormatCallText(ICall* call, long status);

// Sender, sender display name, body, Skype id, time, chat owner and type 8.
// A one-to-one incoming call is sent by the partner, every other call by the
// signed-in user (ownHandle, shown as ownDisplayName).
void FillCallRecord(long status, MessageRecord& record, const std::wstring& ownHandle,
                    const std::wstring& ownDisplayName, ICall* call, bool incoming);

// Appends the user unless the list names the handle already, so that the
// participants form one list without repeats.
void AddParticipant(ChatUserList& participants, const ChatUser& user);
