// The test driver of the simulated Skype client, exported by the Skype
// automation stand-in (SkypeAutomation.dll). Tests set up the client's data,
// start and stop it, and make it raise events; the events reach every
// attached Skype object through the message loop of the thread that created
// that object, so a test that created its Skype object on its own thread
// calls SkypeDriver_WaitForEvents to let them through.
#pragma once

#include <windows.h>

#include <oleauto.h>

#ifdef SKYPE_DRIVER_BUILD
#define SKYPE_DRIVER_API __declspec(dllexport)
#else
#define SKYPE_DRIVER_API __declspec(dllimport)
#endif

// A chat message. A time of 0 means "now" (local time).
struct SkypeDriverMessage {
    long id;
    DATE time;
    const wchar_t* fromHandle;
    const wchar_t* fromDisplayName;
    long type;
    const wchar_t* body;
};

// A call. A time of 0 means "now"; a conference id above 0 makes the call part
// of that conference.
struct SkypeDriverCall {
    long id;
    DATE time;
    const wchar_t* partnerHandle;
    const wchar_t* partnerDisplayName;
    long conferenceId;
    long type;
    long duration;
    const wchar_t* const* participants;
    int participantCount;
};

enum SkypeDriverAttachPolicy { SkypeDriverAccept = 0, SkypeDriverRefuse = 1, SkypeDriverAsk = 2 };

extern "C" {

// Stops the client and forgets all its data, commands and failures.
SKYPE_DRIVER_API void SkypeDriver_Reset();

SKYPE_DRIVER_API void SkypeDriver_SetCurrentUser(const wchar_t* handle, const wchar_t* fullName, const wchar_t* displayName);
SKYPE_DRIVER_API void SkypeDriver_AddContact(const wchar_t* handle, const wchar_t* fullName, const wchar_t* displayName);
// Group types: 0 custom, 2 all contacts, 11 ungrouped.
SKYPE_DRIVER_API void SkypeDriver_AddGroup(long type, const wchar_t* displayName, const wchar_t* const* handles, int count);
SKYPE_DRIVER_API void SkypeDriver_AddChat(const wchar_t* name, const wchar_t* const* members, int count);
// A message Skype has stored already (what an import reads); no event.
SKYPE_DRIVER_API void SkypeDriver_AddStoredMessage(const wchar_t* chatName, const SkypeDriverMessage* message);
// Many stored messages of one chat at once; the cost grows with their number only.
SKYPE_DRIVER_API void SkypeDriver_AddStoredMessages(const wchar_t* chatName, const SkypeDriverMessage* messages,
                                                    int count);
// Skype's own folder of the signed-in user holds config.xml with this text
// (null: no config.xml). The default holds <AutoLoadPM>1</AutoLoadPM>.
SKYPE_DRIVER_API void SkypeDriver_SetConfigXml(const wchar_t* content);
SKYPE_DRIVER_API int SkypeDriver_GetProfileFolder(wchar_t* buffer, int size);

// Starting writes the per-user folder and tells Skype objects that lost the
// client that it is available again (status 4); stopping tells attached ones
// that it is not available (status 3).
SKYPE_DRIVER_API void SkypeDriver_Start();
SKYPE_DRIVER_API void SkypeDriver_Stop();
SKYPE_DRIVER_API BOOL SkypeDriver_IsRunning();
// How the client answers an attach: at once with 0 or 2, or with 1 until
// SkypeDriver_AnswerAttachment.
SKYPE_DRIVER_API void SkypeDriver_SetAttachPolicy(SkypeDriverAttachPolicy policy);
SKYPE_DRIVER_API void SkypeDriver_AnswerAttachment(BOOL accept);

// Events, raised for every attached Skype object.
SKYPE_DRIVER_API void SkypeDriver_ReceiveMessage(const wchar_t* chatName, const SkypeDriverMessage* message, long status);
SKYPE_DRIVER_API BOOL SkypeDriver_SetMessageStatus(const wchar_t* chatName, long messageId, long status);
SKYPE_DRIVER_API void SkypeDriver_EndCall(const SkypeDriverCall* call, long status);
SKYPE_DRIVER_API void SkypeDriver_ChangeChatMembers(const wchar_t* chatName, const wchar_t* const* members, int count);
// False, and no event, when no menu item of that id was created.
SKYPE_DRIVER_API BOOL SkypeDriver_ClickMenuItem(const wchar_t* menuItemId, long context, const wchar_t* const* handles,
                                                int count, const wchar_t* contextId);
SKYPE_DRIVER_API void SkypeDriver_RaiseAuthorizationRequest(const wchar_t* handle, const wchar_t* fullName,
                                                            const wchar_t* displayName);
SKYPE_DRIVER_API void SkypeDriver_SetOnlineStatus(const wchar_t* handle, long status);
SKYPE_DRIVER_API void SkypeDriver_SetUserStatus(long status);
SKYPE_DRIVER_API void SkypeDriver_SetConnectionStatus(long status);
// A file transfer changed its status (event 35); the transfer object answers
// nothing but IDispatch.
SKYPE_DRIVER_API void SkypeDriver_RaiseFileTransferStatus(long status);
// An event with a dispatch id no sink map names, with no arguments.
SKYPE_DRIVER_API void SkypeDriver_RaiseEvent(long dispatchId);
// What the last sink that got an event answered; E_UNEXPECTED when the
// last event reached none.
SKYPE_DRIVER_API HRESULT SkypeDriver_GetLastSinkResult();
// A call that is part of a conference, listed by the conference collection;
// no event.
SKYPE_DRIVER_API void SkypeDriver_AddConferenceCall(const SkypeDriverCall* call);

// Makes an operation fail with this error text (null or empty: "<operation>
// failed") until the failures are cleared. Operations are named
// "Interface::method", for example "ISkype::get_Friends",
// "IUserCollection::get_Item", "IChatMessage::get_Body", "ISkype::Attach".
SKYPE_DRIVER_API void SkypeDriver_FailOperation(const wchar_t* operation, const wchar_t* errorText);
SKYPE_DRIVER_API void SkypeDriver_ClearFailures();

// Holds a caller inside an operation (named as above): the call after the
// next `passes` calls waits until SkypeDriver_ReleaseHold, so that a test can
// act while a reader is between two calls. Reset releases it too.
SKYPE_DRIVER_API void SkypeDriver_HoldOperation(const wchar_t* operation, long passes);
// TRUE once a call is held.
SKYPE_DRIVER_API BOOL SkypeDriver_WaitForHold(DWORD timeoutMs);
SKYPE_DRIVER_API void SkypeDriver_ReleaseHold();

// The Skype API text commands the client was sent, oldest first.
SKYPE_DRIVER_API int SkypeDriver_GetCommandCount();
SKYPE_DRIVER_API int SkypeDriver_GetCommand(int index, wchar_t* buffer, int size);
SKYPE_DRIVER_API void SkypeDriver_ClearCommands();

// Runs the calling thread's message loop until every event queued for a
// Skype object with a connected sink has been delivered; false on time-out.
SKYPE_DRIVER_API BOOL SkypeDriver_WaitForEvents(DWORD timeoutMs);
// COM objects of the stand-in alive now.
SKYPE_DRIVER_API long SkypeDriver_GetLiveObjectCount();

// Sets the client up from a scenario file and plays its timeline (timed from
// the first successful attachment, or from the load with "clock start"). On
// failure returns FALSE with the reason, naming the line, in error.
SKYPE_DRIVER_API BOOL SkypeDriver_LoadScenario(const wchar_t* path, wchar_t* error, int errorSize);
}
