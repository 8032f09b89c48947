// The status and type values of Skype's events and objects that Convolog
// acts on.
#pragma once

// A chat message's status, as the message-status event reports it.
enum ChatMessageStatus : long {
    MessageSending = 0,
    MessageSent = 1,
    MessageReceived = 2,
    MessageRead = 3,
};

// The statuses with which a call ends; the call-status event reports others too.
enum CallStatus : long {
    CallFailed = 3,
    CallFinished = 7,
    CallMissed = 8,
    CallRefused = 9,
    CallBusy = 10,
    CallUnanswered = 11,
};

// A call's type: which way it went, over the phone network or between clients.
enum CallType : long {
    CallIncomingPhone = 0,
    CallOutgoingPhone = 1,
    CallIncomingClient = 2,
    CallOutgoingClient = 3,
};
